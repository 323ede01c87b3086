#include "platform/control.h"

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/screen_reader_text.h"
#include "platform/view.h"

namespace qx {

Control::Control(Container& parent, ControlKind kind, const Design& d)
    : parent_(parent),
      form_(parent.ownerForm()),
      kind_(kind),
      name_(d.name),
      left_(d.left),
      top_(d.top),
      width_(d.width),
      height_(d.height),
      visible_(d.visible),
      enabled_(d.enabled),
      toolTip_(d.toolTip),
      pointer_(d.pointer),
      accessibleName_(d.accessibleName),
      describedBy_(d.describedBy),
      sameStopAs_(d.sameStopAs),
      announcements_(d.announcements) {
    parent.children_.push_back(this);
}

void Control::changed(Property p) {
    if (View* v = form_.runtime().view()) v->controlChanged(*this, p);
}

void Control::setLeft(Twips v) {
    if (left_ == v) return;
    left_ = v;
    changed(Property::Left);
}

void Control::setTop(Twips v) {
    if (top_ == v) return;
    top_ = v;
    changed(Property::Top);
}

void Control::setWidth(Twips v) {
    if (width_ == v) return;
    width_ = v;
    changed(Property::Width);
}

void Control::setHeight(Twips v) {
    if (height_ == v) return;
    height_ = v;
    changed(Property::Height);
}

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    changed(Property::Visible);
    if (!v) form_.checkFocus();
    if (v && asContainer()) form_.frameShown(*this);
}

void Control::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    changed(Property::Enabled);
    if (!v) form_.checkFocus();
}

Rect Control::rectInForm() const {
    Rect r{left_, top_, width_, height_};
    for (Control* frame = parent_.asControl(); frame; frame = frame->parent().asControl()) {
        r.left += frame->left();
        r.top += frame->top();
    }
    return r;
}

bool Control::reallyVisible() const {
    if (!visible_) return false;
    for (Control* frame = parent_.asControl(); frame; frame = frame->parent().asControl())
        if (!frame->visible()) return false;
    return true;
}

bool Control::reallyEnabled() const {
    if (!enabled_) return false;
    for (Control* frame = parent_.asControl(); frame; frame = frame->parent().asControl())
        if (!frame->enabled()) return false;
    return true;
}

bool Control::catchesClicks() const { return true; }

std::string_view Control::announcementFor(std::string_view text) const {
    for (const Announcement& a : announcements_)
        if (a.when == text) return a.words;
    return {};
}

std::string Control::spokenText() const { return withoutMnemonic(drawnCaption()); }

namespace {
const std::string kNone;
}  // namespace

const std::string& Control::drawnCaption() const { return kNone; }

const std::string& Control::words() const { return kNone; }

}  // namespace qx
