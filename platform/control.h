#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace qx {

class Form;
class Container;
class Control;

// Words a screen reader announces when a control's text or caption becomes
// the given one: the countdown speaks at a few moments, not every second.
struct Announcement {
    std::string when;
    std::string words;
};

// The design values a control starts with. Forms declare each control with one
// of these, field by field, so that the declaration reads like the form's
// design table. Fields a kind does not use are ignored.
struct Design {
    std::string name;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    std::string caption;  // caption of labels, buttons and frames; text of text boxes
    bool visible = true;
    bool enabled = true;
    Color backColor = colors::kButtonFace;
    Color foreColor = 0x00000000;
    Font font;
    Alignment alignment = Alignment::Left;
    ButtonStyle style = ButtonStyle::Standard;
    bool border = true;  // text boxes and picture boxes
    std::string picture;  // resource name of a picture, a sound for the sound container
    PictureFit fit = PictureFit::OwnSize;
    std::string toolTip;
    PointerKind pointer = PointerKind::Default;
    int interval = 0;  // timers, in ms
    bool isDefault = false;  // Enter presses it
    bool isCancel = false;   // Esc presses it
    // Pressing it ends the program: a focus that a form gives by itself passes
    // over it while another button can take the focus.
    bool quits = false;
    // What a screen reader calls a control that has no caption of its own.
    std::string accessibleName;
    // The controls of the same form whose words (Control::spokenText) a
    // screen reader reads as this one's description, those in sight in this
    // order: "Nochmal" is described by the screen's caption and the winnings.
    std::vector<const Control*> describedBy;
    // A picture beside a word that a click on it does the same as: a keyboard
    // player meets the two as one stop, the word, while the word can be reached.
    const Control* sameStopAs = nullptr;
    std::vector<Announcement> announcements;
    // A frame whose words a screen reader announces each time it comes into view.
    bool toldWhenShown = false;
    Twips x2 = 0;  // lines run from (left, top) to (x2, y2)
    Twips y2 = 0;
    int lineWidth = 1;  // pixels
};

// Every control of a form: owned by a form or by a frame in it. Properties keep
// exactly the value the game wrote; each setter compares, stores and tells the
// form's view. Children of a frame are placed relative to the frame.
class Control {
public:
    Control(Container& parent, ControlKind kind, const Design& d);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Container& parent() const { return parent_; }
    Form& form() const { return form_; }

    Twips left() const { return left_; }
    Twips top() const { return top_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    const std::string& toolTip() const { return toolTip_; }
    PointerKind pointer() const { return pointer_; }
    const std::string& accessibleName() const { return accessibleName_; }
    const std::vector<const Control*>& describedBy() const { return describedBy_; }
    const Control* sameStopAs() const { return sameStopAs_; }
    // What a screen reader announces now that the control shows this text or
    // caption; empty when nothing is to be said.
    std::string_view announcementFor(std::string_view text) const;

    void setLeft(Twips v);
    void setTop(Twips v);
    void setWidth(Twips v);
    void setHeight(Twips v);
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    virtual void setEnabled(bool v);

    // Where the control lies in the form's client area.
    Rect rectInForm() const;
    // Visible, and every frame around it too.
    bool reallyVisible() const;
    // Enabled, and every frame around it too.
    bool reallyEnabled() const;
    // Drawn, takes up room and so can catch a click at its place.
    virtual bool catchesClicks() const;

    // Each kind answers for itself what a click runs, what caption it draws
    // and in which font, so that the runtime, the screen-reader bridge and the
    // fit check ask the control instead of switching on its kind.
    // The Click handler, or nullptr for a control without one.
    virtual const std::function<void()>* clickHandler() const { return nullptr; }
    // The caption it draws, "&" marks included; empty for a control that draws none.
    virtual const std::string& drawnCaption() const;
    // The font of that caption, or of a text box's text; nullptr for a control without text.
    virtual const Font* textFont() const { return nullptr; }
    // The text it shows: a box's text, any other control's drawn caption.
    virtual const std::string& shownText() const { return drawnCaption(); }
    // The words it prints on its container, read with the container's other
    // words: a label's caption. Empty for a caption that names a button.
    virtual const std::string& words() const;
    // Whether, visible and enabled, it can hold the keyboard focus.
    virtual bool takesFocus() const { return false; }
    // Holding the focus, it takes the typed keys and the arrows (they move
    // its caret), so the form never puts the keys on it by itself.
    virtual bool takesTypedKeys() const { return false; }
    // Holding the focus, Enter and Space press it.
    virtual bool pressedByKeys() const { return false; }
    // The form's default button: Enter presses it while the focus is on no button.
    virtual bool isDefault() const { return false; }
    // The form's cancel button: Esc presses it.
    virtual bool isCancel() const { return false; }
    // Pressing it ends the program.
    virtual bool quits() const { return false; }
    // The letter that Alt presses it with, in upper case, or 0.
    virtual char accelerator() const { return 0; }
    // The controls it holds (a frame's), or nullptr.
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    // A screen reader announces its words each time it comes into view.
    virtual bool toldWhenShown() const { return false; }
    // Its form unloads or the program ends: it stops what runs by itself.
    virtual void halt() {}
    // What a screen reader reads of it where it describes another control:
    // the caption it draws, without accelerator marks.
    virtual std::string spokenText() const;
    // A screen reader reads it as text, so a change of its caption is told as
    // changed text too.
    virtual bool readAsText() const { return false; }

protected:
    void changed(Property p);

private:
    Container& parent_;
    Form& form_;
    ControlKind kind_;
    std::string name_;
    Twips left_;
    Twips top_;
    Twips width_;
    Twips height_;
    bool visible_;
    bool enabled_;
    std::string toolTip_;
    PointerKind pointer_;
    std::string accessibleName_;
    std::vector<const Control*> describedBy_;
    const Control* sameStopAs_;
    std::vector<Announcement> announcements_;
};

// A form or a frame: holds its children in stacking order, the front one first.
class Container {
public:
    virtual ~Container() = default;
    const std::vector<Control*>& children() const { return children_; }
    // The form itself for a form, the frame's form for a frame.
    virtual Form& ownerForm() = 0;
    // The container as a control (a frame), or nullptr for the form.
    virtual Control* asControl() { return nullptr; }
    // The words of its shown children in reading order, top to bottom, one
    // blank between them and no accelerator marks.
    std::string wordsShown() const;

private:
    friend class Control;
    std::vector<Control*> children_;
};

}  // namespace qx
