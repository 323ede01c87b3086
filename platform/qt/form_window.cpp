#include "platform/qt/form_window.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <utility>

#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/convert.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/window_manager_hints.h"
#include "platform/runtime.h"
#include "platform/text_box.h"

namespace qx::qt {

namespace {

Qt::WindowFlags flagsFor(const Form& f) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    switch (f.border()) {
        case BorderKind::None:
            flags |= Qt::FramelessWindowHint;
            break;
        case BorderKind::FixedSingle:
            flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        case BorderKind::FixedDialog:
            flags |= Qt::WindowTitleHint;
            break;
    }
    // A tool window gets no button in the task bar.
    if (!f.showInTaskbar()) flags |= Qt::Tool;
    return flags;
}

// Key codes as the handlers know them: letters and digits are their upper-case
// character, the others follow the desktop's virtual key numbers.
int keyCodeOf(const QKeyEvent& e) {
    const int k = e.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    switch (k) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return keys::kTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return keys::kReturn;
        case Qt::Key_Escape: return keys::kEscape;
        case Qt::Key_Space: return keys::kSpace;
        case Qt::Key_Backspace: return keys::kBackspace;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down: return keys::kLeft + (k - Qt::Key_Left);
        case Qt::Key_Delete: return keys::kDelete;
        default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return keys::kF1 + (k - Qt::Key_F1);
    return 0;
}

int shiftOf(const QKeyEvent& e) {
    const auto m = e.modifiers();
    return (m & Qt::ShiftModifier ? keys::kShiftMask : 0) | (m & Qt::ControlModifier ? keys::kCtrlMask : 0) |
           (m & Qt::AltModifier ? keys::kAltMask : 0);
}

}  // namespace

FormWindow::FormWindow(QtView& view, Form& form) : QWidget(nullptr, flagsFor(form)), view_(view), form_(&form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    // A click on the form's background must not take Qt's focus from the
    // control the model gives it to; the window gets it only from syncFocus.
    setFocusPolicy(Qt::NoFocus);
    build(form, this);
    stack(form);
    announcer_ = makeAnnouncer(*this);
    quietSpot_ = makeQuietSpot(*this);
    syncForm();
    tellWindowManager(*this, form);
}

QWidget* FormWindow::widget(const Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

Control* FormWindow::control(const QWidget& w) const {
    auto it = controls_.find(&w);
    return form_ && it != controls_.end() ? it->second : nullptr;
}

void FormWindow::build(Container& container, QWidget* parent) {
    for (Control* c : container.children()) {
        QWidget* w = nullptr;
        ControlWidget* drawer = nullptr;
        auto made = [&](auto* widget) {
            w = widget;
            drawer = widget;
        };
        switch (c->kind()) {
            case ControlKind::Label: made(new LabelWidget(*this, static_cast<Label&>(*c), parent)); break;
            case ControlKind::TextBox: made(new TextBoxWidget(*this, static_cast<TextBox&>(*c), parent)); break;
            case ControlKind::CommandButton:
                made(new ButtonWidget(*this, static_cast<CommandButton&>(*c), parent));
                break;
            case ControlKind::Image:
            case ControlKind::PictureBox: made(new ImageWidget(*this, static_cast<Image&>(*c), parent)); break;
            case ControlKind::Frame: made(new FrameWidget(*this, static_cast<Frame&>(*c), parent)); break;
            case ControlKind::Line: made(new LineWidget(*this, static_cast<Line&>(*c), parent)); break;
            case ControlKind::Timer:
            case ControlKind::Sound: break;  // nothing to draw
        }
        if (!w) continue;
        w->setObjectName(toQString(c->name()));
        w->installEventFilter(this);
        widgets_[c] = w;
        drawers_[c] = drawer;
        controls_[w] = c;
        place(*c);
        w->setToolTip(toQString(c->toolTip()));
        updateAccessibleName(*c, *w);
        w->setVisible(c->visible());
        if (drawer->followsEnabled()) w->setEnabled(c->enabled());
        if (Container* inner = c->asContainer()) build(*inner, w);
    }
    if (&container == form_)
        for (Control* c : form_->allControls()) describe(*c);
}

// Tells the controls that the given one describes of its caption or text.
void FormWindow::describe(const Control& describer) {
    for (Control* c : form_->allControls())
        if (std::ranges::find(c->describedBy(), &describer) != c->describedBy().end())
            if (QWidget* w = widget(*c)) updateAccessibleDescription(*c, *w);
}

// Children listed first lie in front: raise them last.
void FormWindow::stack(Container& container) {
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (QWidget* w = widget(**it)) w->raise();
        if (Container* inner = (*it)->asContainer()) stack(*inner);
    }
}

void FormWindow::place(Control& c) {
    QWidget* w = widget(c);
    if (!w) return;
    w->setGeometry(drawers_.at(&c)->area(c));
}

void FormWindow::syncForm() {
    if (!form_) return;
    setWindowTitle(toQString(form_->caption()));
    setAccessibleName(toQString(form_->accessibleName()));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(form_->backColor()));
    setPalette(pal);
    setFixedSize(toPixels(form_->width()), toPixels(form_->height()));
    if (!form_->icon().empty()) setWindowIcon(QIcon(resourcePath(form_->icon())));
}

void FormWindow::syncControl(Control& c, Property property) {
    QWidget* w = widget(c);
    if (!w) return;
    switch (property) {
        case Property::Left:
        case Property::Top:
        case Property::Width:
        case Property::Height: place(c); break;
        case Property::Visible: w->setVisible(c.visible()); break;
        default: break;
    }
    updateAccessibleName(c, *w);
    if (property == Property::Visible) describe(c);
    if (property == Property::Caption || property == Property::Text) {
        describe(c);
        if (const std::string_view words = c.announcementFor(c.shownText()); !words.empty() && c.reallyVisible())
            announce(*announcer_, toQString(std::string(words)));
    }
    ControlWidget& drawer = *drawers_.at(&c);
    drawer.sync();
    // Told once the handler that showed it has written its captions.
    if (property == Property::Visible && c.visible() && c.toldWhenShown()) toldFrame_ = &c;
    if (property == Property::Enabled) {
        if (drawer.followsEnabled())
            w->setEnabled(c.enabled());
        else
            announceEnabledChange(*w);
    }
    // Qt repaints what a move, a resize or a change of visibility uncovers.
    switch (property) {
        case Property::Left:
        case Property::Top:
        case Property::Width:
        case Property::Height:
        case Property::Visible: return;
        default: break;
    }
    w->update();
}

void FormWindow::syncFocus() {
    if (!form_ || !isVisible()) return;
    if (Control* told = std::exchange(toldFrame_, nullptr); told && told->reallyVisible() && told->asContainer())
        announce(*announcer_, toQString(told->asContainer()->wordsShown()));
    // Qt's focus follows the model's: the picture or word the reading focus
    // rests on, else the focused control, else the window's quiet spot, so
    // that a screen reader hears every move to a control and nothing else.
    Control* focused = form_->focus();
    Control* reading = form_->readingFocus().control();
    Control* keys = form_->keysOn();
    QWidget* target = keys ? widget(*keys) : nullptr;
    if (!target) target = quietSpot_;
    if (focusWidget() != target || (isActiveWindow() && QApplication::focusWidget() != target))
        target->setFocus(Qt::OtherFocusReason);
    // Buttons, pictures and words draw that focus themselves: the one that
    // lost it and the one that got it are redrawn, and only when it moved.
    for (auto [drawn, now] : {std::pair{&drawnFocus_, static_cast<const Control*>(focused)},
                              std::pair{&drawnReading_, static_cast<const Control*>(reading)}}) {
        if (*drawn == now) continue;
        for (const Control* c : {*drawn, now})
            if (QWidget* w = c ? widget(*c) : nullptr) w->update();
        *drawn = now;
    }
}

void FormWindow::placeOnScreen() {
    if (placed_) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    home_ = pos();
    placed_ = true;
}

void FormWindow::detach() {
    form_ = nullptr;
    toldFrame_ = nullptr;
}

void FormWindow::clickAt(QPoint windowPixels) {
    if (!form_) return;
    // The middle of the pixel, in twips.
    const Point p{toTwips(windowPixels.x()) + kTwipsPerPixel / 2, toTwips(windowPixels.y()) + kTwipsPerPixel / 2};
    view_.runtime().clickAt(*form_, p);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    // A control's widget shows and hides with its control and with the frames around it.
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide) announceVisibility(*static_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The window goes only when the form is unloaded; the view then deletes it.
    e->ignore();
    if (form_) view_.runtime().close(*form_);
}

void FormWindow::keyPressEvent(QKeyEvent* e) { pressKey(e); }

void FormWindow::pressKey(QKeyEvent* e) {
    if (!form_) return;
    if (e->modifiers() & Qt::AltModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        view_.runtime().pressAccelerator(*form_, static_cast<char>(e->key()), shiftOf(*e));
        return;
    }
    const int code = keyCodeOf(*e);
    if (code)
        view_.runtime().pressKey(*form_, code, shiftOf(*e), e->isAutoRepeat() ? KeyRepeat::AutoRepeat : KeyRepeat::Fresh);
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A form that cannot be moved goes back to where it was put, for window
    // managers that move it all the same.
    if (form_ && placed_ && !form_->movable() && pos() != home_) move(home_);
}

bool FormWindow::focusNextPrevChild(bool next) {
    if (form_) view_.runtime().pressKey(*form_, keys::kTab, next ? 0 : keys::kShiftMask);
    return true;
}

}  // namespace qx::qt
