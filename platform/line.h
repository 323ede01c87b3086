#pragma once

#include "platform/control.h"

namespace qx {

// A straight line from (x1, y1) to (x2, y2) in its container's coordinates.
// It is drawn only: it never catches a click.
class Line : public Control {
public:
    Line(Container& parent, const Design& d);

    Twips x1() const { return left(); }
    Twips y1() const { return top(); }
    Twips x2() const { return x2_; }
    Twips y2() const { return y2_; }
    Color color() const { return color_; }
    int lineWidth() const { return lineWidth_; }

    bool catchesClicks() const override { return false; }

private:
    Twips x2_;
    Twips y2_;
    Color color_;
    int lineWidth_;
};

}  // namespace qx
