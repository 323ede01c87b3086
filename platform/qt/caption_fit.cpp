#include "platform/qt/caption_fit.h"

#include <QImage>
#include <QPainter>

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/convert.h"

namespace qx::qt {

namespace {

// The smallest rectangle around every pixel the caption inks when drawn into
// `box` with `flags`, with nothing cut off: drawn on a canvas with room to
// spare on every side.
QRect ink(const QFont& font, QRect box, int flags, const QString& caption) {
    const int spare = std::max(box.width(), box.height());
    QImage canvas(box.size() + QSize(2 * spare, 2 * spare), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(spare, spare), box.size()), flags | Qt::TextDontClip, caption);
    }
    QRect found;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(line[x]) != 0) found |= QRect(x, y, 1, 1);
    }
    return found.translated(box.topLeft() - QPoint(spare, spare));
}

void check(std::vector<CaptionOverflow>& out, const char* look, const QRect& drawn, const QRect& room) {
    if (!drawn.isEmpty() && !room.contains(drawn)) out.push_back({look, drawn.size(), room.size()});
}

}  // namespace

std::vector<CaptionOverflow> overflows(const CommandButton& button, const std::string& caption) {
    const QRect face(QPoint(0, 0), toPixels(Rect{0, 0, button.width(), button.height()}).size());
    const QFont font = toQFont(button.font());
    const QString text = toQString(caption);
    const int flags = Qt::AlignCenter | kCaptionFlags;
    std::vector<CaptionOverflow> out;
    const QRect plain = buttonTextRect(face, false, false);
    check(out, "plain", ink(font, plain, flags, text), plain);
    // Focused, the caption has a little less room and stays within the dots of
    // the focus rectangle. Pressed or disabled, it moves a pixel down and to
    // the right with the rectangle it is cut to, so it fits there too; the
    // dots stay where they are while the button is held, as on the classic
    // desktop.
    const QRect focused = buttonTextRect(face, true, false);
    const QRect dots = buttonFocusRect(face);
    const QRect inside(dots.left() + 1, dots.top() + 1, dots.width() - 1, dots.height() - 1);
    check(out, "focused", ink(font, focused, flags, text), focused & inside);
    return out;
}

std::vector<CaptionOverflow> overflows(const Label& label, const std::string& caption) {
    const QRect box(QPoint(0, 0), toPixels(Rect{0, 0, label.width(), label.height()}).size());
    std::vector<CaptionOverflow> out;
    check(out, "plain", ink(toQFont(label.font()), box, labelFlags(label), toQString(caption)), box);
    return out;
}

}  // namespace qx::qt
