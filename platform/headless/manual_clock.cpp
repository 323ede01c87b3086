#include "platform/headless/manual_clock.h"

#include <algorithm>

#include "platform/timer.h"

namespace qx {

void ManualClock::schedule(Timer& timer, int intervalMs) {
    cancel(timer);
    entries_.push_back(Entry{&timer, now_ + intervalMs, intervalMs, nextOrder_++});
}

void ManualClock::cancel(Timer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

bool ManualClock::isScheduled(const Timer& timer) const { return dueAt(timer) >= 0; }

std::int64_t ManualClock::dueAt(const Timer& timer) const {
    for (const Entry& e : entries_)
        if (e.timer == &timer) return e.due;
    return -1;
}

void ManualClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > target) break;
        now_ = next->due;
        next->due += next->interval;
        next->order = nextOrder_++;
        // The handler may cancel or re-arm any timer, this one included.
        next->timer->elapse();
    }
    now_ = target;
}

}  // namespace qx
