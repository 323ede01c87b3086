#pragma once

#include <QRect>
#include <QString>
#include <string>
#include <vector>

namespace qx {
class CommandButton;
class Label;
}  // namespace qx

namespace qx::qt {

// A caption that would not show whole: drawn past the room its control has,
// where the control cuts it off (a word wider than a line, more lines than fit)
// or where it runs into the focus rectangle.
struct CaptionOverflow {
    std::string look;  // how the control looked: "plain" or "focused"
    QSize ink;         // width and height of what the caption draws
    QSize room;        // the area it must stay in
};

// The looks in which `caption` would not show whole on `button`, at its size
// and in its font, laid out as the button lays it out, with and without the
// focus. Empty if it fits.
std::vector<CaptionOverflow> overflows(const CommandButton& button, const std::string& caption);
std::vector<CaptionOverflow> overflows(const Label& label, const std::string& caption);

}  // namespace qx::qt
