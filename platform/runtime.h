#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/form.h"
#include "platform/services.h"
#include "platform/types.h"

namespace qx {

class CommandButton;
class TextBox;
class Timer;
class View;

struct Services {
    Clock& clock;
    MessageBox& messageBox;
    RandomSource& random;
    SoundPlayer& sound;
};

// One per program: owns the loaded forms and the services. Player input and
// timer ticks come in through here, and only here, so that every rule about
// what can be reached is kept in one place. Handlers run one at a time: while
// one runs (a modal message box included), ticks and input are refused.
class Runtime {
public:
    using Factory = std::function<std::unique_ptr<Form>(Runtime&)>;

    explicit Runtime(Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Makes the form class known; `make` builds its one instance.
    template <class T>
    void registerForm(Factory make) {
        registerForm(typeid(T), std::move(make));
    }
    template <class T>
    void registerForm() {
        registerForm<T>([](Runtime& r) { return std::make_unique<T>(r); });
    }

    // The one instance of the form class, loaded (and its Load handler run)
    // on first use. A class that was never registered throws
    // std::logic_error with the form's name, in every build.
    template <class T>
    T& form() {
        return static_cast<T&>(form(typeid(T), T::kName));
    }
    // The form if it is loaded, else nullptr; loads nothing.
    template <class T>
    T* loaded() const {
        return static_cast<T*>(loaded(typeid(T)));
    }
    // In the order of the forms' names.
    std::vector<Form*> loadedForms() const;

    void show(Form& f);
    void hide(Form& f);
    void unload(Form& f);

    Clock& clock() const { return services_.clock; }
    // The message box of the services, through which the runtime learns when a box opens.
    MessageBox& messageBox() { return guardedBox_; }
    RandomSource& random() const { return services_.random; }
    SoundPlayer& sound() const { return services_.sound; }

    // Ends the program at once: no further handler runs.
    void endProgram();
    bool ended() const { return ended_; }
    // A handler that throws a std::exception ends the program too, after a
    // message box that says so; this is then the exception's text, else "".
    const std::string& failure() const { return failure_; }

    void setView(View* v) { view_ = v; }
    View* view() const { return view_; }

    // --- player input; each returns whether it reached a handler's control ---

    // A mouse click at the middle of the control, or at a point of the form.
    bool click(Control& c);
    bool clickAt(Form& f, Point p);
    // A button pressed from the keyboard (Space, Enter, its accelerator).
    bool press(CommandButton& b);
    // A key pressed on the form: Enter, Esc, Space and Tab act on the buttons
    // and the focus; any other key reaches KeyDown only while no control holds
    // the focus.
    bool pressKey(Form& f, int keyCode, int shift = 0, KeyRepeat repeat = KeyRepeat::Fresh);
    // Whether a key pressed now closes the message box that is open: Enter,
    // Space or Esc pressed afresh, once the box has been open for the guard's
    // time, so that a key still bouncing or repeating from the one that
    // opened it leaves it to be read.
    bool keyClosesMessage(int keyCode, KeyRepeat repeat) const;
    // After the keys' place moved under the player (a question put, a time
    // run out, a verdict closed, a new screen), Enter and Space act again only
    // after this long: a key meant for the last screen does not act on the next.
    static constexpr int kKeyGuardMs = 500;
    // Alt and a letter: presses the first reachable button with that
    // accelerator. A letter that no button takes goes on like any other key,
    // with its shift state (Alt, and Shift or Ctrl if they are held too).
    bool pressAccelerator(Form& f, char letter, int shift = keys::kAltMask);
    // The player gives the control the focus (clicks into it, tabs to it).
    bool focus(Control& c);
    // The player changed the text of a text box to newText in one keystroke
    // (a typed letter, a deletion or a paste).
    bool edit(TextBox& box, std::string_view newText);
    // Clicks into the box and types the text letter by letter at its end.
    bool type(TextBox& box, std::string_view text);
    // The close box of the form's title bar.
    bool close(Form& f);
    // A timer of a loaded form is due.
    bool fire(Timer& t);

    // The control that a click at p would reach, or nullptr for the form itself.
    Control* hitTest(const Form& f, Point p) const;
    // Nothing lies in front of the control at its middle, where a click aims.
    bool uncovered(const Control& c) const;
    bool busy() const { return depth_ > 0; }
    // The player has walked or pressed with keys (Tab, Enter, Space, Esc, Alt
    // and a letter). From then on a shown form whose focus rests on nothing
    // puts it on its first button in tab order that can take it, or else its
    // reading focus on its first picture or word: buttons that a handler
    // enables come up with the first of them focused. A mouse player never
    // meets this.
    bool keyboardPlayer() const { return keyboardPlayer_; }

private:
    friend class Form;
    friend class Control;
    void registerForm(std::type_index type, Factory make);
    Form& form(std::type_index type, const std::string& name);
    Form* loaded(std::type_index type) const;
    template <class Fn>
    void dispatch(Fn&& fn);
    bool accepting(const Form& f) const;
    // Cancels every timer and refuses all input from now on.
    void stopEverything();
    void handlerFailed(const std::string& what);
    // A control pressed from the keyboard: its Click runs as a button's does.
    bool pressFromKeys(Control& c);
    // The first reachable control with that accelerator, or nullptr.
    Control* acceleratorControl(const Form& f, char letter) const;
    // Tab: along the form's ring of buttons, boxes, pictures and words.
    void moveFocus(Form& f, int step);
    void setReadingFocus(Form& f, Control* c);
    // Puts the keys on c: the focus for a control that can take it, else the reading focus.
    void putKeysOn(Form& f, Control* c, Form::FocusBy by);
    // The arrows: to the nearest control of the ring in that direction.
    void moveByArrow(Form& f, int arrowKey);
    // After each handler, for a keyboard player: see keyboardPlayer().
    void settleFocus();
    // Whether the keys can act on the control now: nothing covers it.
    bool keysReach(const Control& c) const;
    bool guarded() const { return services_.clock.nowMs() < guardUntil_; }

    // Notes when a box opens.
    class GuardedBox : public MessageBox {
    public:
        explicit GuardedBox(Runtime& r) : runtime_(r) {}
        void show(const std::string& text) override;
        std::int64_t openedAt = 0;

    private:
        Runtime& runtime_;
    };

    Services services_;
    View* view_ = nullptr;
    std::map<std::type_index, Factory> factories_;
    struct LoadedForm {
        std::type_index type;
        std::unique_ptr<Form> form;
    };
    // Kept in the order of the forms' names, in which the view lists them.
    std::vector<LoadedForm> forms_;
    // Unloaded forms live on until the handler that unloaded them has returned.
    std::vector<std::unique_ptr<Form>> unloaded_;
    int depth_ = 0;
    bool ended_ = false;
    std::string failure_;
    bool keyboardPlayer_ = false;
    std::int64_t guardUntil_ = 0;
    GuardedBox guardedBox_{*this};
};

}  // namespace qx
