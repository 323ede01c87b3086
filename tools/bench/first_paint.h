#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qx::bench {

// Calls back once the first top-level window has been painted and its frame
// handed to the window system: the paint and the flush happen in one go, so a
// zero timer queued from the first paint runs right after both.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Paint && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { done_(); });
        }
        return false;
    }

private:
    std::function<void()> done_;
};

}  // namespace qx::bench
