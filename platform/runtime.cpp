#include "platform/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/command_button.h"
#include "platform/frame.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/view.h"

namespace qx {

Runtime::Runtime(Services services) : services_(services) {}

Runtime::~Runtime() {
    view_ = nullptr;
    unloaded_.clear();
    forms_.clear();
}

template <class Fn>
void Runtime::dispatch(Fn&& fn) {
    ++depth_;
    try {
        fn();
    } catch (const std::exception& e) {
        // Unwinds to the handler the player's input or the clock started; a
        // count left raised would refuse every later click, key and tick.
        --depth_;
        if (depth_ > 0) throw;
        handlerFailed(e.what());
        return;
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    if (depth_ == 0) {
        unloaded_.clear();
        settleFocus();
        if (view_) view_->settled();
    }
}

void Runtime::registerForm(const std::string& name, Factory make) { factories_[name] = std::move(make); }

Form& Runtime::form(const std::string& name) {
    if (auto it = forms_.find(name); it != forms_.end()) return *it->second;
    auto factory = factories_.find(name);
    // Not an assert: a release build would go on with end() and make nothing.
    if (factory == factories_.end()) throw std::logic_error("no form is registered under the name \"" + name + '"');
    Form& f = *(forms_[name] = factory->second(*this));
    dispatch([&] { f.Form_Load(); });
    return f;
}

Form* Runtime::loaded(const std::string& name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

std::vector<Form*> Runtime::loadedForms() const {
    std::vector<Form*> out;
    for (const auto& [name, f] : forms_) out.push_back(f.get());
    return out;
}

void Runtime::show(Form& f) {
    if (f.visible_ || f.state_ != FormState::Loaded || ended_) return;
    f.visible_ = true;
    // A form shown gives the focus to the first control in tab order that can take it.
    if (!f.focus_)
        for (Control* c : f.tabOrder_)
            if (f.canTakeFocus(*c)) {
                f.focus_ = c;
                break;
            }
    if (view_) view_->formShown(f);
}

void Runtime::hide(Form& f) {
    if (!f.visible_) return;
    f.visible_ = false;
    if (view_) view_->formHidden(f);
}

void Runtime::unload(Form& f) {
    if (f.state_ != FormState::Loaded) return;  // being unloaded already
    f.state_ = FormState::Unloading;
    dispatch([&] { f.Form_Unload(); });
    f.state_ = FormState::Unloaded;
    for (Control* c : f.allControls())
        if (c->kind() == ControlKind::Timer) clock().cancel(static_cast<Timer&>(*c));
    f.visible_ = false;
    if (view_) view_->formUnloaded(f);
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](const auto& e) { return e.second.get() == &f; });
    if (it != forms_.end()) {
        unloaded_.push_back(std::move(it->second));
        forms_.erase(it);
    }
    if (depth_ == 0) unloaded_.clear();
}

void Runtime::endProgram() {
    if (ended_) return;
    stopEverything();
    if (view_) view_->programEnded();
}

void Runtime::stopEverything() {
    ended_ = true;
    for (const auto& [name, f] : forms_)
        for (Control* c : f->allControls())
            if (c->kind() == ControlKind::Timer) clock().cancel(static_cast<Timer&>(*c));
}

void Runtime::handlerFailed(const std::string& what) {
    // What the handler had half done cannot be trusted to play on: the game
    // stops taking input and ticks, tells the player, and ends.
    const bool first = !ended_;
    if (first) failure_ = what;
    stopEverything();
    unloaded_.clear();
    if (!first) return;
    messageBox().show("Im Spiel ist ein Fehler aufgetreten, QX Nurvo wird beendet.\n\n" + what);
    if (view_) view_->programEnded();
}

bool Runtime::accepting(const Form& f) const {
    return !ended_ && depth_ == 0 && f.state_ == FormState::Loaded && f.visible_;
}

Control* Runtime::hitTest(const Form& f, Point p) const {
    const Container* container = &f;
    Point local = p;
    Control* hit = nullptr;
    for (;;) {
        Control* found = nullptr;
        for (Control* c : container->children()) {
            if (!c->visible() || !c->catchesClicks()) continue;
            if (Rect{c->left(), c->top(), c->width(), c->height()}.contains(local)) {
                found = c;
                break;
            }
        }
        if (!found) return hit;
        hit = found;
        if (found->kind() != ControlKind::Frame) return hit;
        container = static_cast<Frame*>(found);
        local = Point{local.x - found->left(), local.y - found->top()};
    }
}

bool Runtime::uncovered(const Control& c) const {
    const Rect r = c.rectInForm();
    return hitTest(c.form(), {r.left + r.width / 2, r.top + r.height / 2}) == &c;
}

bool Runtime::click(Control& c) {
    // Something in front of the control takes the click instead.
    if (!uncovered(c)) return false;
    const Rect r = c.rectInForm();
    return clickAt(c.form(), {r.left + r.width / 2, r.top + r.height / 2});
}

bool Runtime::clickAt(Form& f, Point p) {
    if (!accepting(f)) return false;
    Control* c = hitTest(f, p);
    if (!c || !c->reallyEnabled()) return false;
    setReadingFocus(f, nullptr);
    if (f.canTakeFocus(*c)) f.setFocus(c);
    if (const auto* handler = c->clickHandler()) dispatch(*handler);
    return true;
}

bool Runtime::press(CommandButton& b) {
    Form& f = b.form();
    if (!accepting(f) || !b.reallyVisible() || !b.reallyEnabled()) return false;
    if (b.onClick) dispatch(b.onClick);
    return true;
}

CommandButton* Runtime::acceleratorButton(const Form& f, char letter) const {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (Control* c : f.allControls()) {
        if (c->kind() != ControlKind::CommandButton) continue;
        auto& b = static_cast<CommandButton&>(*c);
        if (b.accelerator() == wanted && b.reallyVisible() && b.reallyEnabled()) return &b;
    }
    return nullptr;
}

bool Runtime::pressAccelerator(Form& f, char letter, int shift) {
    if (!accepting(f)) return false;
    keyboardPlayer_ = true;
    if (CommandButton* b = acceleratorButton(f, letter)) {
        setReadingFocus(f, nullptr);
        f.setFocus(b);
        return press(*b);
    }
    return pressKey(f, std::toupper(static_cast<unsigned char>(letter)), shift);
}

void Runtime::moveFocus(Form& f, int step) {
    Control* c = f.readingFocus_.next(step);
    if (!c) return;
    if (f.canTakeFocus(*c)) {
        setReadingFocus(f, nullptr);
        f.setFocus(c);
    } else {
        setReadingFocus(f, c);
    }
}

void Runtime::setReadingFocus(Form& f, Control* c) {
    if (f.readingFocus_.control() == c) return;
    f.readingFocus_.set(c);
    if (view_) view_->focusChanged(f);
}

void Runtime::settleFocus() {
    if (!keyboardPlayer_ || ended_) return;
    for (const auto& [name, form] : forms_) {
        Form& f = *form;
        if (f.state_ != FormState::Loaded || !f.visible_) continue;
        if (Control* r = f.readingFocus_.control(); r && !f.readingFocus_.canRestOn(*r)) setReadingFocus(f, nullptr);
        if (f.focus_ || f.readingFocus_.control()) continue;
        // A box is left for the player to enter: only buttons are given the
        // focus, and only once they are in sight: the answers of a new game
        // wait behind its intro frame until the question is put.
        for (Control* c : f.tabOrder_)
            if (c->kind() == ControlKind::CommandButton && f.canTakeFocus(*c) && uncovered(*c)) {
                f.setFocus(c);
                break;
            }
        if (f.focus_) continue;
        for (Control* c : f.readingFocus_.ring())
            if (!f.canTakeFocus(*c)) {
                setReadingFocus(f, c);
                break;
            }
    }
}

bool Runtime::pressKey(Form& f, int keyCode, int shift) {
    if (!accepting(f)) return false;
    Control* focused = f.focus_;
    Control* reading = f.readingFocus_.control();
    auto firstButton = [&](auto pred) -> CommandButton* {
        for (Control* c : f.allControls())
            if (c->kind() == ControlKind::CommandButton && pred(static_cast<CommandButton&>(*c))) return static_cast<CommandButton*>(c);
        return nullptr;
    };
    const bool focusOnButton = focused && focused->kind() == ControlKind::CommandButton;
    switch (keyCode) {
        case keys::kTab:
            keyboardPlayer_ = true;
            moveFocus(f, shift & keys::kShiftMask ? -1 : 1);
            settleFocus();
            return true;
        case keys::kEscape:
            keyboardPlayer_ = true;
            if (CommandButton* b = firstButton([](CommandButton& c) { return c.isCancel(); })) return press(*b);
            break;
        case keys::kReturn:
        case keys::kSpace:
            keyboardPlayer_ = true;
            // A picture or word the player rests on is clicked, as the mouse would.
            if (reading) return click(*reading);
            if (focusOnButton) return press(static_cast<CommandButton&>(*focused));
            if (keyCode == keys::kReturn)
                if (CommandButton* b = firstButton([](CommandButton& c) { return c.isDefault(); })) return press(*b);
            break;
        default:
            break;
    }
    // Without key preview the form hears a key only while no control holds the focus.
    if (focused) return false;
    dispatch([&] { f.Form_KeyDown(keyCode, shift); });
    return true;
}

bool Runtime::focus(Control& c) {
    Form& f = c.form();
    if (!accepting(f) || !f.canTakeFocus(c)) return false;
    setReadingFocus(f, nullptr);
    f.setFocus(&c);
    return true;
}

bool Runtime::edit(TextBox& box, std::string_view newText) {
    Form& f = box.form();
    if (!accepting(f) || !f.canTakeFocus(box)) return false;
    setReadingFocus(f, nullptr);
    f.setFocus(&box);
    dispatch([&] { box.setText(newText); });
    return true;
}

bool Runtime::type(TextBox& box, std::string_view text) {
    if (!click(box)) return false;
    // UTF-8 is typed a whole character at a time.
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        if (!edit(box, box.text() + std::string(text.substr(i, len)))) return false;
        i += len;
    }
    return true;
}

bool Runtime::close(Form& f) {
    if (!accepting(f) || !f.hasCloseBox()) return false;
    unload(f);
    return true;
}

bool Runtime::fire(Timer& t) {
    Form& f = t.form();
    if (ended_ || depth_ > 0 || f.state_ != FormState::Loaded || !t.enabled()) return false;
    if (t.onTimer) dispatch(t.onTimer);
    return true;
}

}  // namespace qx
