#include "tools/bench/bench_clock.h"

#include <vector>

#include "tools/bench/measure.h"

namespace qx::bench {

void BenchClock::schedule(Timer& timer, int intervalMs) {
    if (!live_) {
        running_[&timer] = intervalMs;
        manual_.schedule(timer, intervalMs);
        return;
    }
    const std::int64_t armed = monotonicNs();
    qt_.schedule(timer, intervalMs);
    if (onArm) onArm(timer, intervalMs, armed);
}

void BenchClock::cancel(Timer& timer) {
    running_.erase(&timer);
    manual_.cancel(timer);
    qt_.cancel(timer);
}

std::int64_t BenchClock::nowMs() const { return qt_.nowMs() + manual_.nowMs(); }

void BenchClock::advance(std::int64_t ms) {
    if (!live_) manual_.advance(ms);
}

void BenchClock::goLive() {
    if (live_) return;
    live_ = true;
    const std::map<Timer*, int> running = std::move(running_);
    running_.clear();
    for (const auto& [timer, interval] : running) {
        manual_.cancel(*timer);
        schedule(*timer, interval);
    }
}

}  // namespace qx::bench
