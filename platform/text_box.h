#pragma once

#include <string_view>

#include "platform/control.h"

namespace qx {

// A text box, and the game's state cell: a value held as text. A write that
// changes the text runs onChange at once, inside the write, so the writer's
// next step comes after the reaction; reactions nest. Writing the text the box
// already holds runs nothing.
class TextBox : public Control {
public:
    TextBox(Container& parent, const Design& d);

    const std::string& text() const { return text_; }
    // The text read as a whole number; 0 for a text that spells none.
    int number() const;

    void setText(std::string_view v);
    // Stores the shortest decimal text of n: "0", "7", "141".
    void setNumber(int n);

    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    const Font& font() const { return font_; }
    Alignment alignment() const { return alignment_; }
    bool border() const { return border_; }
    void setBackColor(Color v);
    const Font* textFont() const override { return &font_; }
    // Its text, after its name when it has one: "Dein Gewinn: 100 Euro".
    std::string spokenText() const override;
    const std::string& shownText() const override { return text_; }
    bool takesFocus() const override { return true; }
    bool takesTypedKeys() const override { return true; }

    std::function<void()> onChange;

private:
    std::string text_;
    Color backColor_;
    Color foreColor_;
    Font font_;
    Alignment alignment_;
    bool border_;
};

}  // namespace qx
