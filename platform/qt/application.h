#pragma once

#include <QApplication>
#include <QSet>

namespace qx::qt {

// The game's Qt application. It differs from Qt's in one thing a screen
// reader hears: a window that gets the keys back because a message box or a
// dialog of the game closed is not announced as a window again. Qt tells the
// accessibility bus of every window that becomes active, and a screen reader
// then calls the window by its title: after every verdict box, the player
// would hear "QX Nurvo - Die Kwelda Show" before the next thing that matters.
// A window is still announced when it opens (its first activation after it
// was shown) and when the player comes back to it from another program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* e) override;

private:
    // Whether the activation of `window` that Qt is about to deliver goes on
    // to the accessibility bus.
    bool announcesActivationOf(const QObject* window) const;

    // Windows activated since they were last shown.
    QSet<const QObject*> activatedSinceShown_;
    // The window of this program that was active last; only compared, never
    // used, as a closed box is gone by the time its owner is active again.
    const QObject* lastActive_ = nullptr;
};

}  // namespace qx::qt
