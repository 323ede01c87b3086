#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace qx {
class Control;
class CommandButton;
class Label;
class TextBox;
class Image;
class Frame;
class Line;
}  // namespace qx

namespace qx::qt {

class FormWindow;

// What the window asks of the widget that draws a control, whatever its kind.
class ControlWidget {
public:
    virtual ~ControlWidget() = default;
    // Where it lies in its parent, in pixels: by default over its control's rectangle.
    virtual QRect area(const Control& c) const;
    // Brings what it draws in step with its control after any change.
    virtual void sync() {}
    // Qt's own enabled state follows the control's: a disabled button greys
    // and takes no Qt focus. The others look alike either way, and a screen
    // reader is told of the change.
    virtual bool followsEnabled() const { return false; }
};

// Captions wrap at word boundaries, and "&" marks the accelerator.
inline constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;
// How a label lays out its caption: its alignment, from the top, wrapped.
int labelFlags(const Label& label);

// Where a classic button draws: the text in the rectangle of its face that
// lies inside the bevel (moved a pixel when pressed), and the focus
// rectangle's dots on the edge of that text rectangle. `face` is the whole
// button; a focused button first loses a pixel all round to its black outline.
QRect buttonTextRect(QRect face, bool focused, bool down);
QRect buttonFocusRect(QRect face);

// A push button drawn like a classic raised desktop button; a coloured one is
// filled with its BackColor. The focus stays with the model: the widget is
// given Qt's focus only when the model's focus is on its button, draws the
// model's focus rectangle, and leaves every key to the window.
class ButtonWidget : public QAbstractButton, public ControlWidget {
public:
    ButtonWidget(FormWindow& window, CommandButton& button, QWidget* parent);
    bool followsEnabled() const override { return true; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    FormWindow& window_;
    CommandButton* button_;
    QPoint released_;
};

// A caption on a transparent background, wrapped at word boundaries. One that
// takes a click can hold the reading focus; it then draws a focus rectangle
// and leaves the keys to the window.
class LabelWidget : public QWidget, public ControlWidget {
public:
    LabelWidget(FormWindow& window, Label& label, QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FormWindow& window_;
    Label* label_;
    bool pointerWorn_ = false;
    // Where the caption was last laid out, and for what.
    QString textCaption_;
    QFont textFont_;
    QSize textSize_;
    QRect textRect_;
};

// A text box: the player types only into the cheat box; the others show a
// number or the winnings and take no input.
class TextBoxWidget : public QLineEdit, public ControlWidget {
public:
    TextBoxWidget(FormWindow& window, TextBox& box, QWidget* parent);
    void sync() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FormWindow& window_;
    TextBox* box_;
    bool shown_ = false;
    bool syncing_ = false;
};

// A picture, stretched or at its own size, clipped to the control. One that
// takes a click can hold the reading focus, as a caption can.
class ImageWidget : public QWidget, public ControlWidget {
public:
    ImageWidget(FormWindow& window, Image& image, QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FormWindow& window_;
    Image* image_;
    bool pointerWorn_ = false;
};

// A borderless frame: its children live inside the widget and clip to it.
class FrameWidget : public QWidget, public ControlWidget {
public:
    FrameWidget(FormWindow& window, Frame& frame, QWidget* parent);
    void sync() override;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    FormWindow& window_;
    Frame* frame_;
};

// A line, drawn in a widget that covers its bounding box and lets every
// click through.
class LineWidget : public QWidget, public ControlWidget {
public:
    LineWidget(FormWindow& window, Line& line, QWidget* parent);
    // The box of its end points and its width.
    QRect area(const Control& c) const override;
    // It is drawn from its end points and may look different in the same box.
    void sync() override { update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    FormWindow& window_;
    Line* line_;
};

}  // namespace qx::qt
