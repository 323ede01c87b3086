#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>

#include "platform/image.h"
#include "platform/label.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_view.h"
#include "platform/runtime.h"
#include "platform/screen_reader_text.h"

namespace qx::qt {

namespace {

FormWindow* windowOf(const QWidget* w) { return dynamic_cast<FormWindow*>(w->window()); }

// The control a widget draws, or nullptr once its form is gone.
Control* controlOf(const QWidget* w) {
    FormWindow* window = windowOf(w);
    return window ? window->control(*w) : nullptr;
}

// A click on the control runs a handler of the game.
bool pressable(const Control& c) { return c.clickHandler() != nullptr; }

// A drawn control. The one a click reaches a handler through is a button with
// a "Press" action that clicks it at its middle, through the same door as the
// mouse, so it is refused where a click would be: hidden, disabled, covered,
// or while a handler or a message box runs.
class ControlAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override {
        const Control* c = controlOf(widget());
        return c && pressable(*c) ? QAccessible::Button : QAccessibleWidget::role();
    }

    // Only a button's widget is disabled with its control; a picture or a
    // caption, or anything in a disabled frame, reads disabled from the model.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const Control* c = controlOf(widget()); c && !c->reallyEnabled()) s.disabled = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator)
            if (const Control* c = controlOf(widget()))
                if (const char letter = c->accelerator()) return QStringLiteral("Alt+") + QChar(letter);
        // Only a control described by another has a description: a tooltip
        // is not read out as one.
        if (t == QAccessible::Description) return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        const Control* c = controlOf(widget());
        return c && pressable(*c) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !actionNames().contains(action)) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The bridge answers the caller only when this returns, and the click
        // may open a modal message box that the same caller has to close: so
        // the click runs on the next turn of the event loop.
        QWidget* w = widget();
        QMetaObject::invokeMethod(
            w,
            [w] {
                if (Control* c = controlOf(w)) windowOf(w)->view().runtime().click(*c);
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        const QString keys = action == pressAction() ? text(QAccessible::Accelerator) : QString();
        return keys.isEmpty() ? QStringList{} : QStringList{keys};
    }
};

// A caption, read as text as well. Its text is its accessible name, so that a
// link whose letters build themselves up reads as the word it stands for.
class CaptionAccessible : public ControlAccessible, public QAccessibleTextInterface {
public:
    using ControlAccessible::ControlAccessible;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return ControlAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override { return ControlAccessible::text(t); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    // It has neither a caret nor a selection, and it is laid out as a whole.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

protected:
    virtual QString shown() const { return text(QAccessible::Name); }
};

// A text box that takes no input (the winnings, the countdown) reads as a
// caption: its name and its text are what it shows, as a review of the
// screen reads it beside the caption that names it ("Dein Gewinn:", "Zeit"). A screen reader
// then never takes its changes for typing, as it would when they come while
// it rests on the window after a message box closed: the winnings were said
// once alone before the button that tells them.
class ShownTextAccessible : public CaptionAccessible {
public:
    using CaptionAccessible::CaptionAccessible;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || t == QAccessible::Name) return shown();
        return CaptionAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = CaptionAccessible::state();
        s.readOnly = true;
        return s;
    }

protected:
    QString shown() const override { return static_cast<const QLineEdit*>(widget())->text(); }
};

// A box the player types into: Qt's own line edit, but for one answer. Its
// text has no attributes, and Qt told each letter's attribute run as empty
// (from the letter to itself); a screen reader that speaks a line run by run
// then ended it at the last run's end, one letter short ("qzfo" for a typed
// "qzfoo"). Here the run is the whole text.
class EntryAccessible : public ControlAccessible,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit EntryAccessible(QLineEdit* w) : ControlAccessible(w, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessible::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ControlAccessible::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit()->text();
        return ControlAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            ControlAccessible::setText(t, text);
    }

    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = *start + static_cast<int>(edit()->selectedText().size());
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    // Where a letter stands, measured from the box's left edge.
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics(edit()->font());
        const QString text = edit()->text();
        const QRect inside = edit()->contentsRect();
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        const QPoint at(inside.left() + metrics.horizontalAdvance(text.left(offset)), inside.top());
        return QRect(edit()->mapToGlobal(at), QSize(width, inside.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}

    // Written by an assistive tool: through the box's own text, so through
    // the same door as typing.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly()) return;
        QString now = edit()->text();
        now.replace(start, end - start, text);
        edit()->setText(now);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// A label of no size that a screen reader hears as a notification each time it
// is shown: Orca speaks a notification that comes into view, but not a changed
// text of anything but the focused control.
class Announcer : public QLabel {
public:
    using QLabel::QLabel;
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(w);
    // A dialog is told as one, so that a screen reader reads its words when it opens.
    if (auto* w = dynamic_cast<FormWindow*>(object); w && w->form() && w->form()->role() == FormRole::Dialog)
        return new QAccessibleWidget(w, QAccessible::Dialog);
    if (auto* w = dynamic_cast<LabelWidget*>(object)) return new CaptionAccessible(w, QAccessible::StaticText);
    // The boxes that take no input are disabled from the start and stay so.
    if (auto* w = dynamic_cast<TextBoxWidget*>(object); w && controlOf(w) && !controlOf(w)->enabled())
        return new ShownTextAccessible(w, QAccessible::StaticText);
    if (auto* w = dynamic_cast<TextBoxWidget*>(object)) return new EntryAccessible(w);
    if (auto* w = dynamic_cast<ButtonWidget*>(object)) return new ControlAccessible(w, QAccessible::Button);
    if (auto* w = dynamic_cast<ImageWidget*>(object)) return new ControlAccessible(w, QAccessible::Graphic);
    if (auto* w = dynamic_cast<FrameWidget*>(object)) return new ControlAccessible(w, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(interfaceFor);
}

QWidget* makeAnnouncer(QWidget& window) {
    auto* announcer = new Announcer(&window);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->hide();
    return announcer;
}

QWidget* makeQuietSpot(QWidget& window) {
    auto* spot = new QWidget(&window);
    spot->setObjectName(QStringLiteral("quiet"));
    spot->setGeometry(0, 0, 0, 0);
    spot->setFocusPolicy(Qt::NoFocus);
    return spot;
}

void announce(QWidget& announcer, const QString& words) {
    announcer.hide();
    static_cast<QLabel&>(announcer).setText(words);
    announcer.show();
}

void announceEnabledChange(QWidget& widget) {
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

void announceVisibility(QWidget& widget) {
    // Qt 6.4 tells the bus only of "showing" when a widget is shown or hidden.
    // A screen reader that first met a control while it was hidden then keeps
    // it "not visible" and leaves it out of its review, so "visible" is told
    // too: on Qt's own connection to the accessibility bus (Qt names it
    // "a11y"), so that it comes from the game, for the object path that Qt
    // gives the widget, with the arguments Qt gives its own state changes.
    if (!QAccessible::isActive()) return;
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
    if (!iface) return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    signal << QStringLiteral("visible") << (widget.isVisible() ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(application);
    bus.send(signal);
}

void updateAccessibleName(const Control& control, QWidget& widget) {
    const QString name = toQString(screenReaderName(control));
    const QString old = widget.accessibleName();
    if (old == name) return;
    // Qt tells the bus of the new name itself.
    widget.setAccessibleName(name);
    // A caption is read as text as well; what nobody can see is not
    // announced, as the parked intro frame changes unseen after each answer.
    if (!control.readAsText() || !widget.isVisible()) return;
    QAccessibleTextUpdateEvent text(&widget, 0, old, name);
    QAccessible::updateAccessibility(&text);
}

void updateAccessibleDescription(const Control& described, QWidget& widget) {
    // Qt tells the bus of the new description itself.
    if (const QString said = toQString(screenReaderDescription(described)); widget.accessibleDescription() != said)
        widget.setAccessibleDescription(said);
}

}  // namespace qx::qt
