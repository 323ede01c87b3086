#include "platform/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <stdexcept>

#include "platform/command_button.h"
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
    // Where the keys act on each form before the handler, to see whether it moved them.
    // A form that comes into sight counts as moved.
    std::vector<std::pair<const Form*, std::pair<bool, const Control*>>> keysBefore;
    if (depth_ == 0)
        for (const auto& [type, f] : forms_) keysBefore.push_back({f.get(), {f->visible(), f->keysOn()}});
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
        // A form unloaded meanwhile is only compared by its address, never read.
        for (const auto& entry : forms_) {
            const Form* f = entry.form.get();
            auto before = std::find_if(keysBefore.begin(), keysBefore.end(), [&](auto& e) { return e.first == f; });
            const bool moved = before == keysBefore.end() ? f->visible() : !before->second.first && f->visible();
            if (moved || (before != keysBefore.end() && f->visible() && f->keysOn() != before->second.second))
                guardUntil_ = services_.clock.nowMs() + kKeyGuardMs;
        }
        if (view_) view_->settled();
    }
}

void Runtime::GuardedBox::show(const std::string& text) {
    openedAt = runtime_.services_.clock.nowMs();
    runtime_.services_.messageBox.show(text);
}

bool Runtime::keyClosesMessage(int keyCode, KeyRepeat repeat) const {
    const bool closing = keyCode == keys::kReturn || keyCode == keys::kSpace || keyCode == keys::kEscape;
    return closing && repeat == KeyRepeat::Fresh && services_.clock.nowMs() - guardedBox_.openedAt >= kKeyGuardMs;
}

void Runtime::registerForm(std::type_index type, Factory make) { factories_[type] = std::move(make); }

Form& Runtime::form(std::type_index type, const std::string& name) {
    if (Form* f = loaded(type)) return *f;
    auto factory = factories_.find(type);
    // Not an assert: a release build would go on with end() and make nothing.
    if (factory == factories_.end()) throw std::logic_error("no form is registered under the name \"" + name + '"');
    std::unique_ptr<Form> made = factory->second(*this);
    Form& f = *made;
    f.type_ = type;
    auto at = std::find_if(forms_.begin(), forms_.end(), [&](const LoadedForm& e) { return f.name() < e.form->name(); });
    forms_.insert(at, LoadedForm{type, std::move(made)});
    dispatch([&] { f.Form_Load(); });
    return f;
}

Form* Runtime::loaded(std::type_index type) const {
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](const LoadedForm& e) { return e.type == type; });
    return it == forms_.end() ? nullptr : it->form.get();
}

std::vector<Form*> Runtime::loadedForms() const {
    std::vector<Form*> out;
    for (const auto& [type, f] : forms_) out.push_back(f.get());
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
    for (Control* c : f.allControls()) c->halt();
    f.visible_ = false;
    if (view_) view_->formUnloaded(f);
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](const LoadedForm& e) { return e.form.get() == &f; });
    if (it != forms_.end()) {
        unloaded_.push_back(std::move(it->form));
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
    for (const auto& [type, f] : forms_)
        for (Control* c : f->allControls()) c->halt();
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
        container = found->asContainer();
        if (!container) return hit;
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
    if (f.canTakeFocus(*c)) f.setFocus(c, Form::FocusBy::Player);
    if (const auto* handler = c->clickHandler()) dispatch(*handler);
    return true;
}

bool Runtime::press(CommandButton& b) { return pressFromKeys(b); }

bool Runtime::pressFromKeys(Control& c) {
    if (!accepting(c.form()) || !c.reallyVisible() || !c.reallyEnabled()) return false;
    if (const auto* handler = c.clickHandler()) dispatch(*handler);
    return true;
}

Control* Runtime::acceleratorControl(const Form& f, char letter) const {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // 0 is what a control without an accelerator answers, never a letter.
    if (wanted == 0) return nullptr;
    for (Control* c : f.allControls())
        if (c->accelerator() == wanted && c->reallyVisible() && c->reallyEnabled() && uncovered(*c)) return c;
    return nullptr;
}

bool Runtime::pressAccelerator(Form& f, char letter, int shift) {
    if (!accepting(f)) return false;
    keyboardPlayer_ = true;
    if (Control* b = acceleratorControl(f, letter)) {
        setReadingFocus(f, nullptr);
        f.setFocus(b, Form::FocusBy::Player);
        return pressFromKeys(*b);
    }
    return pressKey(f, std::toupper(static_cast<unsigned char>(letter)), shift);
}

void Runtime::moveFocus(Form& f, int step) {
    if (Control* c = f.readingFocus_.next(step)) putKeysOn(f, c, Form::FocusBy::Player);
}

void Runtime::putKeysOn(Form& f, Control* c, Form::FocusBy by) {
    if (f.canTakeFocus(*c)) {
        setReadingFocus(f, nullptr);
        f.setFocus(c, by);
    } else {
        setReadingFocus(f, c);
    }
}

namespace {
struct Span {
    Twips from, to;
    Twips middle() const { return from + (to - from) / 2; }
    bool overlaps(Span o) const { return from < o.to && o.from < to; }
};
}  // namespace

void Runtime::moveByArrow(Form& f, int arrowKey) {
    Control* from = f.keysOn();
    if (!from) return;
    // Left, up, right, down: along x for the first and third, along y for the others.
    const int arrow = arrowKey - keys::kLeft;
    const bool alongX = arrow % 2 == 0;
    const int sign = arrow < 2 ? -1 : 1;
    auto spans = [&](const Control& c) {
        const Rect r = c.rectInForm();
        const Span x{r.left, r.left + r.width}, y{r.top, r.top + r.height};
        return alongX ? std::pair{x, y} : std::pair{y, x};
    };
    const auto [along, across] = spans(*from);
    // The nearest whose middle lies beyond the control's edge in that
    // direction; one in the same row (or column) before any other.
    const Twips edge = sign < 0 ? along.from : along.to;
    Control* best = nullptr;
    std::pair<int, long long> bestScore{2, 0};
    for (Control* c : f.readingFocus_.ring()) {
        if (c == from || c->takesTypedKeys()) continue;
        const auto [cAlong, cAcross] = spans(*c);
        if (sign * static_cast<long long>(cAlong.middle() - edge) <= 0) continue;
        const long long ahead = sign * static_cast<long long>(cAlong.middle() - along.middle());
        const long long aside = std::abs(static_cast<long long>(cAcross.middle() - across.middle()));
        const std::pair<int, long long> score{cAcross.overlaps(across) ? 0 : 1, ahead + 2 * aside};
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) putKeysOn(f, best, Form::FocusBy::Player);
}

bool Runtime::keysReach(const Control& c) const { return uncovered(c); }

void Runtime::setReadingFocus(Form& f, Control* c) {
    if (f.readingFocus_.control() == c) return;
    f.readingFocus_.set(c);
    if (view_) view_->focusChanged(f);
}

void Runtime::settleFocus() {
    if (!keyboardPlayer_ || ended_) {
        for (const auto& [type, form] : forms_) form->shownFrame_ = nullptr;
        return;
    }
    for (const auto& [type, form] : forms_) {
        Form& f = *form;
        Control* shownFrame = std::exchange(f.shownFrame_, nullptr);
        if (f.state_ != FormState::Loaded || !f.visible_) continue;
        if (Control* r = f.readingFocus_.control(); r && !f.readingFocus_.canRestOn(*r)) setReadingFocus(f, nullptr);
        const std::vector<Control*> ring = f.readingFocus_.ring();
        // A panel that opens takes the keys on its first control.
        if (shownFrame && shownFrame->reallyVisible())
            for (Control* c : ring)
                if (&c->parent() == shownFrame->asContainer()) {
                    putKeysOn(f, c, Form::FocusBy::Form);
                    break;
                }
        if (f.readingFocus_.control()) continue;
        // A button that ends the program, or a box, is never where a form
        // puts the keys by itself: a stray Enter must not end the program,
        // and a box is left for the player to enter.
        auto unfit = [&](const Control& c) { return c.takesTypedKeys() || c.quits(); };
        if (f.focus_ && keysReach(*f.focus_) && (f.focusBy_ == Form::FocusBy::Player || !unfit(*f.focus_))) continue;
        if (f.focus_ && f.focusBy_ == Form::FocusBy::Form && f.focus_->takesTypedKeys())
            f.setFocus(nullptr, Form::FocusBy::Form);
        // Only what is in sight is given the keys: the answers of a new game
        // wait behind its intro frame until the question is put.
        Control* to = nullptr;
        for (Control* c : ring)
            if (c->pressedByKeys() && !unfit(*c)) {
                to = c;
                break;
            }
        for (Control* c : ring)
            if (!to && (c->pressedByKeys() || !f.canTakeFocus(*c))) to = c;
        if (to) putKeysOn(f, to, Form::FocusBy::Form);
    }
}

bool Runtime::pressKey(Form& f, int keyCode, int shift, KeyRepeat repeat) {
    if (!accepting(f)) return false;
    Control* focused = f.focus_;
    Control* reading = f.readingFocus_.control();
    auto first = [&](bool (Control::*pred)() const) -> Control* {
        for (Control* c : f.allControls())
            if ((c->*pred)()) return c;
        return nullptr;
    };
    switch (keyCode) {
        case keys::kTab: {
            keyboardPlayer_ = true;
            // A box that a key just brought into view is where the player means
            // to type next: the first Tab after it goes there, wherever it
            // stands in the ring.
            Control* shown = std::exchange(f.shownByKey_, nullptr);
            if (shown && !(shift & keys::kShiftMask) && f.canTakeFocus(*shown) && keysReach(*shown))
                putKeysOn(f, shown, Form::FocusBy::Player);
            else
                moveFocus(f, shift & keys::kShiftMask ? -1 : 1);
            settleFocus();
            return true;
        }
        case keys::kEscape:
            keyboardPlayer_ = true;
            if (Control* b = first(&Control::isCancel)) return pressFromKeys(*b);
            break;
        case keys::kReturn:
        case keys::kSpace: {
            // The first Enter acts where the keys were said to rest already.
            if (!std::exchange(keyboardPlayer_, true)) {
                settleFocus();
                focused = f.focus_;
                reading = f.readingFocus_.control();
            }
            // A key held down, or one pressed just as the screen changed, was meant for the one before.
            if (repeat == KeyRepeat::AutoRepeat || guarded()) return false;
            // A picture or word the player rests on is clicked, as the mouse would.
            if (reading) return click(*reading);
            if (focused && focused->pressedByKeys()) {
                // A button under a cover takes no key, as it takes no click.
                if (!keysReach(*focused)) return false;
                return pressFromKeys(*focused);
            }
            if (keyCode == keys::kReturn)
                if (Control* b = first(&Control::isDefault)) return pressFromKeys(*b);
            break;
        }
        case keys::kLeft:
        case keys::kLeft + 1:
        case keys::kLeft + 2:
        case keys::kLeft + 3:
            // In a box the arrows move the caret.
            if (focused && focused->takesTypedKeys()) break;
            keyboardPlayer_ = true;
            if (f.keysOn())
                moveByArrow(f, keyCode);
            else
                settleFocus();
            break;
        default:
            break;
    }
    // Without key preview the form hears a key only while no control holds the focus.
    if (focused) return false;
    std::vector<Control*> boxesOutOfSight;
    for (Control* c : f.allControls())
        if (c->takesTypedKeys() && !c->reallyVisible()) boxesOutOfSight.push_back(c);
    dispatch([&] {
        f.Form_KeyDown(keyCode, shift);
        for (Control* c : boxesOutOfSight)
            if (c->reallyVisible()) f.shownByKey_ = c;
    });
    return true;
}

bool Runtime::focus(Control& c) {
    Form& f = c.form();
    if (!accepting(f) || !f.canTakeFocus(c)) return false;
    setReadingFocus(f, nullptr);
    f.setFocus(&c, Form::FocusBy::Player);
    return true;
}

bool Runtime::edit(TextBox& box, std::string_view newText) {
    Form& f = box.form();
    if (!accepting(f) || !f.canTakeFocus(box)) return false;
    setReadingFocus(f, nullptr);
    f.setFocus(&box, Form::FocusBy::Player);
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
