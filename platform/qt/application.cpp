#include "platform/qt/application.h"

#include <QEvent>
#include <QWidget>

namespace qx::qt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::announcesActivationOf(const QObject* window) const {
    return !activatedSinceShown_.contains(window) || lastActive_ == window;
}

bool Application::notify(QObject* receiver, QEvent* e) {
    const auto* widget = receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    if (!widget || !widget->isWindow()) return QApplication::notify(receiver, e);
    switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Destroy: activatedSinceShown_.remove(receiver); break;
        case QEvent::WindowActivate:
            if (e->spontaneous()) {
                const bool announce = announcesActivationOf(receiver);
                activatedSinceShown_.insert(receiver);
                lastActive_ = receiver;
                // The screen reader's bridge hears activations through an
                // event filter of the application; the window handles this
                // one itself, past the filters, so the bridge does not.
                if (!announce) return receiver->event(e);
            }
            break;
        default: break;
    }
    return QApplication::notify(receiver, e);
}

}  // namespace qx::qt
