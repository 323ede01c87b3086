#pragma once

#include "platform/control.h"

namespace qx {

// The sound container: holds one wave sound and plays it without waiting.
class Sound : public Control {
public:
    Sound(Container& parent, const Design& d);

    const std::string& sound() const { return sound_; }
    void play();

    bool catchesClicks() const override { return false; }

private:
    std::string sound_;
};

}  // namespace qx
