#include "platform/qt/qt_clock.h"

#include <QDateTime>
#include <QTimer>

#include "platform/timer.h"

namespace qx::qt {

QtClock::QtClock() : epochMs_(QDateTime::currentMSecsSinceEpoch()) { started_.start(); }

QtClock::~QtClock() {
    for (auto& [timer, qtimer] : timers_) delete qtimer;
}

void QtClock::schedule(Timer& timer, int intervalMs) {
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer;
        qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer, &QTimer::timeout, [t = &timer] { t->elapse(); });
    }
    qtimer->start(intervalMs);
}

void QtClock::cancel(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    // The timer may be cancelled from inside its own timeout.
    it->second->deleteLater();
    timers_.erase(it);
}

std::int64_t QtClock::nowMs() const { return epochMs_ + started_.elapsed(); }

}  // namespace qx::qt
