#include "platform/form.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/view.h"

namespace qx {

Form::Form(Runtime& runtime, const FormDesign& d)
    : runtime_(runtime),
      name_(d.name),
      caption_(d.caption),
      backColor_(d.backColor),
      width_(d.clientWidth),
      height_(d.clientHeight),
      border_(d.border),
      movable_(d.movable),
      showInTaskbar_(d.showInTaskbar),
      icon_(d.icon),
      role_(d.role),
      accessibleName_(d.accessibleName) {}

Form::~Form() = default;

void Form::changed(Property p) {
    if (View* v = runtime_.view()) v->formChanged(*this, p);
}

void Form::setCaption(const std::string& v) {
    if (caption_ == v) return;
    caption_ = v;
    changed(Property::Caption);
}

void Form::setBackColor(Color v) {
    if (backColor_ == v) return;
    backColor_ = v;
    changed(Property::BackColor);
}

void Form::setHeight(Twips v) {
    if (height_ == v) return;
    height_ = v;
    changed(Property::Height);
}

void Form::setVisible(bool v) {
    if (v)
        show();
    else
        runtime_.hide(*this);
}

void Form::show() {
    // A form that has been unloaded comes back as a fresh instance.
    if (state_ == FormState::Loaded)
        runtime_.show(*this);
    else
        runtime_.form(type_, name_).show();
}

void Form::unload() { runtime_.unload(*this); }

bool Form::canTakeFocus(const Control& c) const {
    return c.takesFocus() && c.reallyVisible() && c.reallyEnabled();
}

namespace {
void collect(const Container& c, std::vector<Control*>& out) {
    for (Control* child : c.children()) {
        out.push_back(child);
        if (const Container* inner = child->asContainer()) collect(*inner, out);
    }
}
}  // namespace

std::vector<Control*> Form::allControls() const {
    std::vector<Control*> out;
    collect(*this, out);
    return out;
}

void Form::setFocus(Control* c, FocusBy by) {
    focusBy_ = by;
    if (focus_ == c) return;
    focus_ = c;
    if (View* v = runtime_.view()) v->focusChanged(*this);
}

void Form::checkFocus() {
    if (!focus_ || canTakeFocus(*focus_)) return;
    // Like the desktop does it: the focus goes on to the next control in tab
    // order that can hold it, or to the form when there is none.
    auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focus_);
    const std::size_t n = tabOrder_.size();
    const std::size_t start = at == tabOrder_.end() ? 0 : static_cast<std::size_t>(at - tabOrder_.begin());
    for (std::size_t i = 1; i <= n; ++i) {
        Control* c = tabOrder_[(start + i) % n];
        if (c != focus_ && canTakeFocus(*c)) {
            setFocus(c, FocusBy::Form);
            return;
        }
    }
    setFocus(nullptr, FocusBy::Form);
}

}  // namespace qx
