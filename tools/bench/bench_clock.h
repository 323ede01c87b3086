#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/headless/manual_clock.h"
#include "platform/qt/qt_clock.h"

namespace qx::bench {

// The game's timers, first on virtual time and then on the game's own
// precise Qt clock. Fast-forwarding takes the game to the screen under
// measurement without waiting; goLive() hands every running timer to the Qt
// clock with a fresh period, and from then on the Qt clock alone drives them.
class BenchClock : public Clock {
public:
    void schedule(Timer& timer, int intervalMs) override;
    void cancel(Timer& timer) override;
    std::int64_t nowMs() const override;

    // Before goLive(): fires every timer that falls due within ms, at once.
    void advance(std::int64_t ms);
    void goLive();
    bool live() const { return live_; }

    // Told of each timer armed on the Qt clock, with the monotonic time just
    // before it was started.
    std::function<void(Timer&, int intervalMs, std::int64_t armedNs)> onArm;

private:
    ManualClock manual_;
    qt::QtClock qt_;
    std::map<Timer*, int> running_;  // the timers on virtual time and their intervals
    bool live_ = false;
};

}  // namespace qx::bench
