#pragma once

#include <cstdint>
#include <vector>

#include "platform/services.h"

namespace qx {

// Virtual time for tests and tools: advance() fires every timer that falls
// due, in time order, each handler to its end before the next.
class ManualClock : public Clock {
public:
    void schedule(Timer& timer, int intervalMs) override;
    void cancel(Timer& timer) override;
    std::int64_t nowMs() const override { return now_; }

    void advance(std::int64_t ms);
    bool isScheduled(const Timer& timer) const;
    // When the timer falls due next, or -1 when it is not running.
    std::int64_t dueAt(const Timer& timer) const;

private:
    struct Entry {
        Timer* timer;
        std::int64_t due;
        int interval;
        std::uint64_t order;  // timers due at the same moment fire in the order they were armed
    };
    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace qx
