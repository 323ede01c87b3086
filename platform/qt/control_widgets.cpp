#include "platform/qt/control_widgets.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_view.h"
#include "platform/runtime.h"
#include "platform/text_box.h"

namespace qx::qt {

QRect buttonTextRect(QRect face, bool focused, bool down) {
    if (focused) face.adjust(1, 1, -1, -1);
    QRect text = face.adjusted(3, 3, -3, -3);
    if (down) text.translate(1, 1);
    return text;
}

QRect buttonFocusRect(QRect face) { return face.adjusted(4, 4, -5, -5); }

QRect ControlWidget::area(const Control& c) const { return toPixels(Rect{c.left(), c.top(), c.width(), c.height()}); }

namespace {

bool releasedInside(QWidget* w, QMouseEvent* e) {
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

// The pointer is read from its file when a control that wears it is first
// shown, not while the first window is being built.
void wearPointerOnce(FormWindow& window, QWidget* w, const Control& c, bool& worn) {
    if (worn || !window.form()) return;
    worn = true;
    if (c.pointer() == PointerKind::Custom) w->setCursor(window.view().customPointer());
}

// Pictures and words that take a click can hold the reading focus: the bus
// then calls them focusable.
void takeReadingFocus(QWidget* w, const Control& c) {
    w->setFocusPolicy(c.clickHandler() ? Qt::TabFocus : Qt::NoFocus);
}

bool readingFocusOn(const FormWindow& window, const Control& c) {
    return window.form() && window.form()->marksFocus(c);
}

// The reading focus is drawn as the desktop draws a focus: a dotted frame, here
// black on white so that it shows on every background.
void drawReadingFocus(QPainter& p, const QRect& r) {
    const QRect frame = r.adjusted(0, 0, -1, -1);
    p.setPen(Qt::white);
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(frame);
}

}  // namespace

int labelFlags(const Label& label) {
    return (label.alignment() == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | kCaptionFlags;
}

ButtonWidget::ButtonWidget(FormWindow& window, CommandButton& button, QWidget* parent)
    : QAbstractButton(parent), window_(window), button_(&button) {
    // Tab is the model's; the widget is only given the focus the model gives.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { window_.clickAt(mapTo(&window_, released_)); });
}

bool ButtonWidget::event(QEvent* e) {
    const bool handled = QAbstractButton::event(e);
    // It fills its whole rectangle, so a move can shift its pixels instead of
    // repainting it and what lies under it. The style's polish clears the
    // flag, so it is set after it.
    if (e->type() == QEvent::Polish) setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent* e) {
    released_ = e->position().toPoint();
    QAbstractButton::mouseReleaseEvent(e);
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) { window_.pressKey(e); }

// Space is pressed through the model, never by the button's own release.
void ButtonWidget::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void ButtonWidget::paintEvent(QPaintEvent*) {
    if (!window_.form()) return;
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor face = button_->style() == ButtonStyle::Coloured ? toQColor(button_->backColor())
                                                                 : pal.color(QPalette::Button);
    QRect r = rect();
    p.fillRect(r, face);
    // Only where the keys act: a button whose focus a picture's reading focus has taken draws none.
    const bool focused = window_.form()->marksFocus(*button_);
    const bool down = isDown();
    const QRect text = buttonTextRect(r, focused, down);
    // A focused button wears a black outline, as the desktop marks the one Enter presses.
    if (focused) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const QColor light = Qt::white, dark = Qt::black, shadow = QColor(128, 128, 128);
    auto bevel = [&](const QRect& b, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    };
    if (down) {
        p.setPen(shadow);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        bevel(r.adjusted(0, 0, -1, -1), light, dark);
        bevel(r.adjusted(1, 1, -2, -2), face.lighter(115), shadow);
    }
    p.setFont(toQFont(button_->font()));
    const QString caption = toQString(button_->caption());
    if (button_->reallyEnabled()) {
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(text, Qt::AlignCenter | kCaptionFlags, caption);
    } else {
        // Disabled captions are engraved: a light copy under a grey one.
        p.setPen(light);
        p.drawText(text.translated(1, 1), Qt::AlignCenter | kCaptionFlags, caption);
        p.setPen(shadow);
        p.drawText(text, Qt::AlignCenter | kCaptionFlags, caption);
    }
    if (focused) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(buttonFocusRect(rect()));
    }
}

LabelWidget::LabelWidget(FormWindow& window, Label& label, QWidget* parent)
    : QWidget(parent), window_(window), label_(&label) {
    takeReadingFocus(this, label);
}

void LabelWidget::keyPressEvent(QKeyEvent* e) { window_.pressKey(e); }

void LabelWidget::showEvent(QShowEvent* e) {
    wearPointerOnce(window_, this, *label_, pointerWorn_);
    QWidget::showEvent(e);
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    if (!window_.form()) return;
    const QFont font = toQFont(label_->font());
    const int flags = labelFlags(*label_);
    const QString caption = toQString(label_->caption());
    // Where the text lies is worked out again only when it changed: a paint of
    // the label's empty part (a button wobbling past below the question) then
    // costs no text layout.
    if (caption != textCaption_ || font != textFont_ || size() != textSize_) {
        textCaption_ = caption;
        textFont_ = font;
        textSize_ = size();
        const int overhang = QFontMetrics(font, this).height() / 4 + 1;
        textRect_ = QFontMetrics(font, this).boundingRect(rect(), flags, caption).adjusted(-overhang, -overhang,
                                                                                           overhang, overhang);
    }
    const bool reading = readingFocusOn(window_, *label_);
    if (!reading && !e->rect().intersects(textRect_)) return;
    QPainter p(this);
    p.setFont(font);
    p.setPen(toQColor(label_->foreColor()));
    p.drawText(rect(), flags, caption);
    if (reading) drawReadingFocus(p, rect());
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (releasedInside(this, e)) window_.clickAt(mapTo(&window_, e->position().toPoint()));
}

TextBoxWidget::TextBoxWidget(FormWindow& window, TextBox& box, QWidget* parent)
    : QLineEdit(parent), window_(window), box_(&box) {
    // Every change of the shown text that the model did not make, a keystroke
    // or a screen reader's write alike, goes through the runtime's door for
    // typing: it runs the box's reaction, or is refused and undone.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (syncing_ || !window_.form() || text.toStdString() == box_->text()) return;
        window_.view().runtime().edit(*box_, text.toStdString());
        // A reaction may have changed the text again (a recognised code empties the box).
        if (window_.form()) sync();
    });
    sync();
}

void TextBoxWidget::sync() {
    // A box is kept up to date from the first time it is shown: the hidden
    // state cells change on every timer tick and are never drawn.
    if (!window_.form() || (!box_->visible() && !shown_)) return;
    shown_ = true;
    setFrame(box_->border());
    setAlignment(box_->alignment() == Alignment::Center ? Qt::AlignCenter : Qt::AlignLeft);
    setFont(toQFont(box_->font()));
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, toQColor(box_->backColor()));
        pal.setColor(group, QPalette::Text, toQColor(box_->foreColor()));
    }
    setPalette(pal);
    // A disabled box still shows its text in its own colour; it only takes no input.
    setReadOnly(!box_->enabled());
    setFocusPolicy(box_->enabled() ? Qt::ClickFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, !box_->enabled());
    const QString text = toQString(box_->text());
    if (this->text() != text) {
        syncing_ = true;
        setText(text);
        syncing_ = false;
    }
    setToolTip(toQString(box_->toolTip()));
}

void TextBoxWidget::focusInEvent(QFocusEvent* e) {
    if (window_.form() && (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::TabFocusReason))
        window_.view().runtime().focus(*box_);
    QLineEdit::focusInEvent(e);
}

// Alt and a letter is an accelerator, even here: it presses the button with
// that letter, and a letter that no button takes goes to the form like any
// other key. It is never typed into the box.
void TextBoxWidget::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & Qt::AltModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        window_.pressKey(e);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBoxWidget::mousePressEvent(QMouseEvent* e) {
    if (window_.form()) window_.view().runtime().focus(*box_);
    QLineEdit::mousePressEvent(e);
}

ImageWidget::ImageWidget(FormWindow& window, Image& image, QWidget* parent)
    : QWidget(parent), window_(window), image_(&image) {
    takeReadingFocus(this, image);
}

void ImageWidget::keyPressEvent(QKeyEvent* e) { window_.pressKey(e); }

void ImageWidget::showEvent(QShowEvent* e) {
    wearPointerOnce(window_, this, *image_, pointerWorn_);
    QWidget::showEvent(e);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (!window_.form()) return;
    QPainter p(this);
    const QPixmap& pixmap = window_.view().pixmap(image_->picture());
    if (pixmap.isNull()) {
        // A stand-in until the picture exists: a framed panel with its name.
        p.fillRect(rect(), QColor(40, 48, 64));
        p.setPen(QColor(150, 160, 180));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont f = toQFont(arial(8.25));
        p.setFont(f);
        p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, toQString(image_->name()));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image_->fit() == PictureFit::Stretch)
        p.drawPixmap(rect(), pixmap);
    else
        p.drawPixmap(0, 0, pixmap);
    if (readingFocusOn(window_, *image_)) drawReadingFocus(p, rect());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (releasedInside(this, e)) window_.clickAt(mapTo(&window_, e->position().toPoint()));
}

FrameWidget::FrameWidget(FormWindow& window, Frame& frame, QWidget* parent)
    : QWidget(parent), window_(window), frame_(&frame) {
    setAutoFillBackground(true);
    sync();
}

void FrameWidget::sync() {
    if (!window_.form()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(frame_->backColor()));
    setPalette(pal);
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (releasedInside(this, e)) window_.clickAt(mapTo(&window_, e->position().toPoint()));
}

LineWidget::LineWidget(FormWindow& window, Line& line, QWidget* parent)
    : QWidget(parent), window_(window), line_(&line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area(line));
}

QRect LineWidget::area(const Control&) const {
    const int x1 = toPixels(line_->x1()), y1 = toPixels(line_->y1());
    const int x2 = toPixels(line_->x2()), y2 = toPixels(line_->y2());
    const int w = line_->lineWidth();
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + w, std::abs(y2 - y1) + w};
}

void LineWidget::paintEvent(QPaintEvent*) {
    if (!window_.form()) return;
    QPainter p(this);
    const int x1 = toPixels(line_->x1()), y1 = toPixels(line_->y1());
    const int x2 = toPixels(line_->x2()), y2 = toPixels(line_->y2());
    // The stroke lies wholly inside the widget, on whole pixels at any density.
    const double half = line_->lineWidth() / 2.0;
    const QPointF origin(std::min(x1, x2) - half, std::min(y1, y2) - half);
    QPen pen(toQColor(line_->color()), line_->lineWidth());
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1) - origin, QPointF(x2, y2) - origin);
}

}  // namespace qx::qt
