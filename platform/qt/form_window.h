#pragma once

#include <QWidget>
#include <map>

#include "platform/types.h"

namespace qx {
class Form;
class Control;
class Container;
}  // namespace qx

namespace qx::qt {

class QtView;
class ControlWidget;

// The window of one form. Its size is the form's client area.
class FormWindow : public QWidget {
public:
    FormWindow(QtView& view, Form& form);

    Form* form() const { return form_; }
    QtView& view() const { return view_; }
    QWidget* widget(const Control& c) const;
    // The control a widget of this window draws, or nullptr once the form is gone.
    Control* control(const QWidget& w) const;

    void syncForm();
    void syncControl(Control& c, Property property);
    void syncFocus();
    void placeOnScreen();
    // The form is gone: nothing may reach it any more.
    void detach();

    // A click at a point of this window, in pixels.
    void clickAt(QPoint windowPixels);
    // A key pressed in the window or in one of its controls that left it to the window.
    void pressKey(QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void build(Container& container, QWidget* parent);
    void stack(Container& container);
    void place(Control& c);
    void describe(const Control& describer);

    QtView& view_;
    Form* form_;
    std::map<const Control*, QWidget*> widgets_;
    std::map<const Control*, ControlWidget*> drawers_;
    std::map<const QWidget*, Control*> controls_;
    QWidget* announcer_ = nullptr;
    QWidget* quietSpot_ = nullptr;
    // A frame shown by the handler now running, to be told when it has settled.
    Control* toldFrame_ = nullptr;
    bool placed_ = false;
    // The controls whose focus is drawn: the focused button, and the picture
    // or word the reading focus rests on.
    const Control* drawnFocus_ = nullptr;
    const Control* drawnReading_ = nullptr;
    QPoint home_;
};

}  // namespace qx::qt
