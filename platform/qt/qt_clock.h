#pragma once

#include <QElapsedTimer>
#include <map>
#include <memory>

#include "platform/services.h"

class QTimer;

namespace qx::qt {

// Every timer of the game as a precise Qt timer, periodic, its period started
// afresh whenever the model re-arms it.
class QtClock : public Clock {
public:
    QtClock();
    ~QtClock() override;
    void schedule(Timer& timer, int intervalMs) override;
    void cancel(Timer& timer) override;
    std::int64_t nowMs() const override;

private:
    std::map<Timer*, QTimer*> timers_;
    QElapsedTimer started_;
    std::int64_t epochMs_;
};

}  // namespace qx::qt
