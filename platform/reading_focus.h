#pragma once

#include <vector>

namespace qx {

class Control;
class Form;

// A keyboard player's way to the pictures and words that take a click (a start
// picture, a word that opens a dialog). It is not the form's focus: a key other
// than those that walk or press goes on as if it were not there, so the form's
// KeyDown still hears C while it rests on a picture. Tab walks one ring per
// form: the controls that can take the focus and that nothing covers, in the
// form's tab order, then the pictures and words a click reaches now, in
// reading order.
class ReadingFocus {
public:
    explicit ReadingFocus(Form& form) : form_(form) {}
    ReadingFocus(const ReadingFocus&) = delete;
    ReadingFocus& operator=(const ReadingFocus&) = delete;

    // The picture or word it rests on, or nullptr.
    Control* control() const { return on_; }
    // A picture or word that a click would reach now and that cannot take the
    // form's focus, unless it is one stop with a word that can be rested on.
    bool canRestOn(const Control& c) const;
    std::vector<Control*> ring() const;
    // The ring's next (step 1) or previous (step -1) control after the one the
    // player is on; nullptr for an empty ring.
    Control* next(int step) const;

private:
    friend class Runtime;
    // Only the runtime moves it, and tells the view.
    void set(Control* c) { on_ = c; }

    Form& form_;
    Control* on_ = nullptr;
};

}  // namespace qx
