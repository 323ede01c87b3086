#pragma once

#include "platform/control.h"

namespace qx {

// A push button. A coloured one is filled with its BackColor, a standard one
// is drawn in the desktop's button colours. "&" in the caption marks the
// accelerator letter.
class CommandButton : public Control {
public:
    CommandButton(Container& parent, const Design& d);

    const std::string& caption() const { return caption_; }
    Color backColor() const { return backColor_; }
    const Font& font() const { return font_; }
    ButtonStyle style() const { return style_; }
    bool isDefault() const override { return isDefault_; }
    bool isCancel() const override { return isCancel_; }
    bool quits() const override { return quits_; }
    // The letter after the caption's first single "&", in upper case; 0 when it has none.
    char accelerator() const override;
    bool takesFocus() const override { return true; }
    bool pressedByKeys() const override { return true; }

    void setCaption(const std::string& v);
    void setBackColor(Color v);

    std::function<void()> onClick;
    const std::function<void()>* clickHandler() const override { return onClick ? &onClick : nullptr; }
    const std::string& drawnCaption() const override { return caption_; }
    const Font* textFont() const override { return &font_; }

private:
    std::string caption_;
    Color backColor_;
    Font font_;
    ButtonStyle style_;
    bool isDefault_;
    bool isCancel_;
    bool quits_;
};

}  // namespace qx
