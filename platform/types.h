#pragma once

#include <cstdint>
#include <string>

namespace qx {

// Places and sizes are twips: 1/1440 inch, 15 to the pixel at 96 dpi.
using Twips = int;
inline constexpr Twips kTwipsPerPixel = 15;

// A colour as the forms write it, &H00BBGGRR&. Values with the top bit set
// (&H800000xx&) name the desktop's system colour number xx instead.
using Color = std::uint32_t;

namespace colors {
inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kWindowBackground = 0x80000005;
inline constexpr Color kButtonFace = 0x8000000F;
inline constexpr Color kTooltipBackground = 0x80000018;
}  // namespace colors

inline constexpr bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }
inline constexpr int systemColorIndex(Color c) { return static_cast<int>(c & 0xFFu); }
inline constexpr int redOf(Color c) { return static_cast<int>(c & 0xFFu); }
inline constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFFu); }
inline constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFFu); }

struct Font {
    std::string family = "Arial";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class BorderKind {
    None,         // no border, no title bar: the whole window is client area
    FixedSingle,  // title bar with a close box only, not resizable
    FixedDialog,  // dialog frame, title bar without any control box
};

enum class PointerKind { Default, Custom };
enum class PictureFit { OwnSize, Stretch };
enum class Alignment { Left, Center };
enum class ButtonStyle { Standard, Coloured };

enum class ControlKind { Label, TextBox, CommandButton, Image, PictureBox, Frame, Line, Timer, Sound };

// What a setter tells the view after a change.
enum class Property {
    Left,
    Top,
    Width,
    Height,
    Visible,
    Enabled,
    Caption,
    Text,
    BackColor,
    ForeColor,
    Interval,
};

// Key codes as the KeyDown handlers see them: letters are their upper-case code.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;  // then up, right, down
inline constexpr int kDelete = 46;
inline constexpr int kC = 67;
inline constexpr int kF1 = 112;  // F2 to F24 follow
// The shift state KeyDown is given with the key: one bit for each key held.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;
}  // namespace keys

// Whether a key event is a fresh press or the desktop repeating a key held down.
enum class KeyRepeat { Fresh, AutoRepeat };

struct Point {
    Twips x = 0;
    Twips y = 0;
};

struct Rect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    bool contains(Point p) const { return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height; }
};

// Every form of the game asks for Arial, in points.
inline Font arial(double points) { return Font{.points = points}; }
inline Font arialBold(double points) { return Font{.points = points, .bold = true}; }

}  // namespace qx
