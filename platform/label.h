#pragma once

#include "platform/control.h"

namespace qx {

// A caption drawn on a transparent background; wraps at word boundaries.
class Label : public Control {
public:
    Label(Container& parent, const Design& d);

    const std::string& caption() const { return caption_; }
    Color foreColor() const { return foreColor_; }
    const Font& font() const { return font_; }
    Alignment alignment() const { return alignment_; }

    void setCaption(const std::string& v);
    void setForeColor(Color v);

    std::function<void()> onClick;
    const std::function<void()>* clickHandler() const override { return onClick ? &onClick : nullptr; }
    const std::string& drawnCaption() const override { return caption_; }
    const Font* textFont() const override { return &font_; }
    bool readAsText() const override { return true; }
    const std::string& words() const override { return caption_; }

private:
    std::string caption_;
    Color foreColor_;
    Font font_;
    Alignment alignment_;
};

}  // namespace qx
