#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/control.h"
#include "platform/reading_focus.h"

namespace qx {

class Runtime;

// What a window is to a screen reader: a dialog's words are read when it opens.
enum class FormRole { Window, Dialog };

// A form's own design values.
struct FormDesign {
    std::string name;
    std::string caption;
    Color backColor = colors::kBlack;
    Twips clientWidth = 0;
    Twips clientHeight = 0;
    BorderKind border = BorderKind::FixedSingle;
    bool movable = true;
    bool showInTaskbar = true;
    std::string icon;  // resource name; empty for no icon
    FormRole role = FormRole::Window;
    // What a screen reader calls a window without a caption.
    std::string accessibleName;
};

enum class FormState { Loaded, Unloading, Unloaded };


// A window of the game. Subclasses declare their controls as members in
// stacking order (the front one first; a frame's children right after the
// frame) and override the handlers they have. Forms are made and destroyed by
// the runtime only: Runtime::form() loads one, unload() ends it.
class Form : public Container {
public:
    Form(Runtime& runtime, const FormDesign& d);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }
    FormState state() const { return state_; }

    const std::string& caption() const { return caption_; }
    Color backColor() const { return backColor_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    BorderKind border() const { return border_; }
    bool movable() const { return movable_; }
    bool showInTaskbar() const { return showInTaskbar_; }
    const std::string& icon() const { return icon_; }
    FormRole role() const { return role_; }
    // The caption, or for a window without one the name a screen reader calls it.
    const std::string& accessibleName() const { return caption_.empty() ? accessibleName_ : caption_; }
    bool visible() const { return visible_; }
    bool hasCloseBox() const { return border_ == BorderKind::FixedSingle; }

    void setCaption(const std::string& v);
    void setBackColor(Color v);
    // The window keeps its top edge; it grows or shrinks at the bottom.
    void setHeight(Twips v);
    // True shows the form (loading it first if it was unloaded), false hides it.
    void setVisible(bool v);
    void show();
    void unload();

    // The control that holds the keyboard focus, or nullptr when the form
    // itself has it.
    Control* focus() const { return focus_; }
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    // Only visible, enabled buttons and visible, enabled text boxes can hold it.
    bool canTakeFocus(const Control& c) const;
    // Where a keyboard player rests on a picture or a word; not the focus.
    const ReadingFocus& readingFocus() const { return readingFocus_; }
    // Where Enter and Space act: the picture or word under the reading focus,
    // else the focused control; nullptr for the form itself.
    Control* keysOn() const { return readingFocus_.control() ? readingFocus_.control() : focus_; }
    // Only the control the keys act on draws a focus mark: a button whose
    // focus the reading focus has taken over draws none.
    bool marksFocus(const Control& c) const { return &c == keysOn(); }

    // Every control of the form, frames' children included, in stacking order.
    std::vector<Control*> allControls() const;

    // The handlers a form may have.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_KeyDown(int /*keyCode*/, int /*shift*/) {}

    Form& ownerForm() override { return *this; }

protected:
    void setTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }

private:
    friend class Runtime;
    friend class Control;
    void changed(Property p);
    // Who put the focus where it is: the player, or the form by itself.
    enum class FocusBy { Player, Form };
    void setFocus(Control* c, FocusBy by);
    // After a control was hidden or disabled: the focus moves on in tab order.
    void checkFocus();
    // A frame was shown; the runtime takes note for a keyboard player.
    void frameShown(Control& frame) { shownFrame_ = &frame; }

    Runtime& runtime_;
    // The class it was registered and loaded as.
    std::type_index type_ = typeid(Form);
    std::string name_;
    FormState state_ = FormState::Loaded;
    std::string caption_;
    Color backColor_;
    Twips width_;
    Twips height_;
    BorderKind border_;
    bool movable_;
    bool showInTaskbar_;
    std::string icon_;
    FormRole role_;
    std::string accessibleName_;
    bool visible_ = false;
    Control* focus_ = nullptr;
    FocusBy focusBy_ = FocusBy::Form;
    // The frame last shown since the runtime looked, or nullptr.
    Control* shownFrame_ = nullptr;
    // A box that a key the form heard brought into view: the next Tab's stop.
    Control* shownByKey_ = nullptr;
    std::vector<Control*> tabOrder_;
    ReadingFocus readingFocus_{*this};
};

}  // namespace qx
