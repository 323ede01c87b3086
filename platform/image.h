#pragma once

#include "platform/control.h"

namespace qx {

// A picture: stretched to the control, or at its own size from the top-left
// corner. A picture box is an image that always shows its picture at its own
// size, clipped to the box.
class Image : public Control {
public:
    Image(Container& parent, const Design& d, ControlKind kind = ControlKind::Image);

    const std::string& picture() const { return picture_; }
    PictureFit fit() const { return fit_; }

    std::function<void()> onClick;
    const std::function<void()>* clickHandler() const override { return onClick ? &onClick : nullptr; }

private:
    std::string picture_;
    PictureFit fit_;
};

class PictureBox : public Image {
public:
    PictureBox(Container& parent, const Design& d);
    bool border() const { return border_; }

private:
    // Whatever fit its design names.
    static Design atOwnSize(Design d);

    bool border_;
};

}  // namespace qx
