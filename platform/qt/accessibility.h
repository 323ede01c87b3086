#pragma once

#include <QString>
#include <string>

class QWidget;

namespace qx {
class Control;
}

namespace qx::qt {

// Gives the drawn controls their roles for screen readers (captions are
// static text, the controls a click reaches a handler through are buttons,
// other pictures graphics) and a "Press" action to every such button, which
// clicks it through the runtime as the mouse would.
void installAccessibility();

// Gives the widget the name a screen reader calls its control by
// (screenReaderName). A change is announced as a new name, and for a caption
// that can be seen as changed text too.
void updateAccessibleName(const Control& control, QWidget& widget);

// Gives the widget the description of a control described by others
// (screenReaderDescription).
void updateAccessibleDescription(const Control& described, QWidget& widget);

// A window's announcer: a widget of no size, never seen, that a screen reader
// hears as a notification. announce() says the words through it.
QWidget* makeAnnouncer(QWidget& window);
void announce(QWidget& announcer, const QString& words);

// A window's quiet spot: a widget of no size, never seen, with no name, where
// Qt's focus rests while no control of the model holds it. A screen reader
// says nothing as the focus comes to it, where the window itself would be
// called by its title at every question, and it hears no text that changes
// beside it as if the player had typed it.
QWidget* makeQuietSpot(QWidget& window);

// Tells a screen reader that a picture or a caption was enabled or disabled
// (a button's widget is enabled and disabled with it and tells it itself).
void announceEnabledChange(QWidget& widget);

// Tells a screen reader that the widget was shown or hidden, as "visible"
// beside the "showing" that Qt tells itself.
void announceVisibility(QWidget& widget);

}  // namespace qx::qt
