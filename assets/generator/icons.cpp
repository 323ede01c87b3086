#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "assets/generator/draw.h"
#include "assets/generator/pictures.h"

// Icons live in 16 colours with a one-bit mask: few colours, firm outlines,
// and every shape drawn for its own size rather than shrunk.
namespace qx::assets::gen {
namespace {

// Draws in a 32x32 space on an icon of `size` pixels.
class IconCanvas {
public:
    explicit IconCanvas(int size) : canvas_(Canvas::transparent(size)), small_(size < 32) {
        canvas_.p().scale(size / 32.0, size / 32.0);
    }
    QPainter& p() { return canvas_.p(); }
    bool small() const { return small_; }
    // Lines must stay at least one pixel wide when the icon is 16 pixels.
    double line(double width) const { return small_ ? std::max(width, 2.0) : width; }
    QImage finish() { return canvas_.finish(); }

private:
    Canvas canvas_;
    bool small_;
};

}  // namespace

QImage infoIcon(int size) {
    IconCanvas icon(size);
    QPainter& p = icon.p();
    const QRadialGradient ball = radial(QPointF(12, 10), 24, colour::kLightBlue, colour::kBlue);
    p.setPen(QPen(colour::kNavy, icon.line(1.5)));
    p.setBrush(ball);
    p.drawEllipse(QPointF(16, 16), 15, 15);
    p.setPen(QPen(colour::kCyan, icon.line(1.5)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), icon.small() ? 12 : 13, icon.small() ? 12 : 13);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kWhite);
    if (icon.small()) {
        p.drawRect(QRectF(13, 5, 6, 5));
        p.drawRect(QRectF(13, 12, 6, 15));
    } else {
        p.drawEllipse(QPointF(16, 8.5), 3, 3);
        p.drawRoundedRect(QRectF(13, 13, 6, 13), 1.5, 1.5);
        p.drawRect(QRectF(11, 13, 4, 2.5));
        p.drawRect(QRectF(11, 23.5, 10, 2.5));
    }
    return icon.finish();
}

QImage rulesIcon(int size) {
    // An open rule book.
    IconCanvas icon(size);
    QPainter& p = icon.p();
    const QColor ink = colour::kNavy;
    p.setPen(QPen(ink, icon.line(1.2)));
    p.setBrush(colour::kBlue);
    QPainterPath cover;
    cover.moveTo(1, 8);
    cover.lineTo(16, 11);
    cover.lineTo(31, 8);
    cover.lineTo(31, 28);
    cover.lineTo(16, 31);
    cover.lineTo(1, 28);
    cover.closeSubpath();
    p.drawPath(cover);
    for (double side : {-1.0, 1.0}) {
        QPainterPath page;
        page.moveTo(16, 9);
        page.quadTo(16 + side * 7, 3, 16 + side * 14, 5);
        page.lineTo(16 + side * 14, 25);
        page.quadTo(16 + side * 7, 23, 16, 28);
        page.closeSubpath();
        p.setPen(QPen(ink, icon.line(1.2)));
        p.setBrush(side < 0 ? colour::kWhite : QColor(255, 255, 200));
        p.drawPath(page);
        p.setPen(QPen(side < 0 ? colour::kBlue : QColor(0, 130, 0), icon.line(1.3)));
        const int lines = icon.small() ? 2 : 4;
        for (int i = 0; i < lines; ++i) {
            const double y = icon.small() ? 12 + i * 6 : 10 + i * 3.8;
            p.drawLine(QPointF(16 + side * 4, y + 0.5), QPointF(16 + side * 11.5, y - 0.5));
        }
    }
    return icon.finish();
}

QImage rulesSmall(int size) {
    // A sheet with the paragraph sign.
    IconCanvas icon(size);
    QPainter& p = icon.p();
    QPainterPath sheet;
    sheet.moveTo(5, 1);
    sheet.lineTo(21, 1);
    sheet.lineTo(28, 8);
    sheet.lineTo(28, 31);
    sheet.lineTo(5, 31);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(60, 50, 0), icon.line(1.2)));
    p.setBrush(QColor(255, 255, 190));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(21, 1);
    fold.lineTo(21, 8);
    fold.lineTo(28, 8);
    fold.closeSubpath();
    p.setBrush(QColor(210, 200, 120));
    p.drawPath(fold);
    const QPainterPath sign = centred(textPath(QStringLiteral("§"), 26), QRectF(7, 6, 19, 24));
    p.fillPath(sign, QColor(200, 0, 0));
    return icon.finish();
}

QImage gameIcon(int size) {
    // The quiz bubble with its Q.
    IconCanvas icon(size);
    QPainter& p = icon.p();
    const QPainterPath bubble = speechBubble(QPointF(16, 14), 15, 13, QPointF(7, 22), QPointF(3, 31), QPointF(14, 25));
    const QRadialGradient fill = radial(QPointF(11, 8), 26, colour::kCyan, colour::kBlue);
    p.setPen(QPen(colour::kNavy, icon.line(1.5)));
    p.setBrush(fill);
    p.drawPath(bubble);
    const QPainterPath q = centred(textPath(QStringLiteral("Q"), 22), QRectF(6, 3, 20, 22));
    p.strokePath(q, QPen(colour::kNavy, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(q, colour::kYellow);
    return icon.finish();
}

namespace {

// Three passes of a box blur over the alpha of a premultiplied picture: close
// to a Gaussian, and in whole numbers, so that every run gives the same pixels.
QImage blurred(QImage image, int radius) {
    const int w = image.width(), h = image.height(), span = 2 * radius + 1;
    std::vector<int> alpha;
    auto pass = [&](bool across) {
        const int length = across ? w : h, lines = across ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto pixel = [&](int i) -> QRgb& {
                return reinterpret_cast<QRgb*>(image.scanLine(across ? l : i))[across ? i : l];
            };
            alpha.assign(static_cast<std::size_t>(length), 0);
            for (int i = 0; i < length; ++i) alpha[static_cast<std::size_t>(i)] = qAlpha(pixel(i));
            auto get = [&](int i) { return i >= 0 && i < length ? alpha[static_cast<std::size_t>(i)] : 0; };
            int sum = 0;
            for (int i = -radius - 1; i < radius; ++i) sum += get(i);
            for (int i = 0; i < length; ++i) {
                sum += get(i + radius) - get(i - radius - 1);
                pixel(i) = qRgba(0, 0, 0, (sum + span / 2) / span);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return image;
}

// A soft shadow of `shape`, moved down by `drop` and blurred over `radius`.
void dropShadow(QPainter& p, int size, const QPainterPath& shape, double drop, int radius, const QColor& c) {
    QImage mask(size, size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.fillPath(shape.translated(0, drop), QColor(0, 0, 0));
    }
    QImage shadow(size, size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(c);
    {
        QPainter m(&shadow);
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        m.drawImage(0, 0, blurred(mask, radius));
    }
    p.drawImage(0, 0, shadow);
}

// The Q of the 16-pixel icon, set on the pixel grid: a ring of two-pixel
// strokes around a hole of four by four, and a tail stepping down to the right
// from its lower right corner.
QPainterPath pixelQ() {
    QPainterPath q;
    q.setFillRule(Qt::OddEvenFill);
    q.addRoundedRect(QRectF(4, 2, 8, 8), 3, 3);
    q.addRoundedRect(QRectF(6, 4, 4, 4), 1, 1);
    QPainterPath tail;
    tail.addRect(QRectF(9, 9, 2, 1));
    tail.addRect(QRectF(10, 10, 2, 1));
    tail.addRect(QRectF(11, 11, 2, 1));
    return q.united(tail);
}

}  // namespace

QImage desktopIcon(int size) {
    // The quiz bubble of the game icon, laid out afresh for every size: the
    // smallest keeps its outlines on the pixel grid and a plain Q, the middle
    // ones follow the game icon, the large ones get a shadow, a glossy bubble
    // and a gilded Q, the largest a glint on it.
    const double s = size;
    const bool tiny = size < 20;
    const bool small = size < 32;
    const bool large = size >= 48;
    const bool huge = size >= 128;

    // The outline is one pixel on the small sizes and grows with the large ones.
    const double line = small ? 1.0 : std::round(s / 16) / 2 + 0.5;
    // The large ones leave room for their shadow, most of it below.
    const double margin = large ? std::round(s / 24) : 0;
    const QRectF box(margin, margin / 2, s - 2 * margin, s - 2 * margin);
    auto at = [&](double x, double y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };

    // An oval over the upper four fifths, its tail to the lower left.
    const double ovalHeight = tiny ? 14 : small ? std::round(box.height() * 0.82) : box.height() * 0.82;
    const QRectF oval(box.left() + line / 2, box.top() + line / 2, box.width() - line, ovalHeight - line);
    QPainterPath tail;
    // Its tip and the tip's shadow keep clear of the corner.
    tail.moveTo(at(0.20, 0.62));
    if (large) {
        tail.quadTo(at(0.20, 0.86), at(0.09, 0.96));
        tail.quadTo(at(0.30, 0.94), at(0.46, 0.78));
    } else {
        tail.lineTo(QPointF(box.left() + std::max(1.5, 0.1 * box.width()), box.bottom() - line / 2));
        tail.lineTo(at(0.46, 0.78));
    }
    tail.closeSubpath();
    QPainterPath bubble;
    bubble.addEllipse(oval);
    bubble = bubble.united(tail).simplified();

    Canvas canvas = Canvas::transparent(size);
    QPainter& p = canvas.p();
    if (large) {
        QPainterPath outer = QPainterPathStroker(QPen(Qt::black, line)).createStroke(bubble).united(bubble);
        dropShadow(p, size, outer, s / 40, static_cast<int>(std::lround(s / 64)), withAlpha(colour::kNavy, 110));
    }

    // Light from the upper left.
    QRadialGradient fill(at(0.32, 0.2), box.width() * 0.8);
    if (tiny) {
        fill.setColorAt(0, QColor(40, 170, 255));
        fill.setColorAt(1, QColor(0, 0, 230));
    } else if (small) {
        fill.setColorAt(0, colour::kCyan);
        fill.setColorAt(1, colour::kBlue);
    } else {
        fill.setColorAt(0, QColor(170, 255, 255));
        fill.setColorAt(0.3, QColor(0, 215, 255));
        fill.setColorAt(0.75, QColor(0, 70, 240));
        fill.setColorAt(1, QColor(0, 20, 170));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(bubble);

    if (!small) {
        p.save();
        p.setClipPath(bubble);
        if (large) {
            // Light from the rim inwards.
            p.strokePath(bubble, QPen(QColor(150, 230, 255, 90), line * 3));
        }
        // A gloss over the upper half.
        const QRectF gloss(oval.left() + oval.width() * 0.14, oval.top() + oval.height() * 0.04,
                           oval.width() * 0.72, oval.height() * 0.46);
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        shine.setColorAt(0, QColor(255, 255, 255, large ? 170 : 110));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(shine);
        p.drawEllipse(gloss);
        p.restore();
    }
    p.strokePath(bubble, QPen(colour::kNavy, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The Q, a little below the middle of the oval so that its tail has room.
    if (tiny) {
        QTransform onGrid;
        onGrid.scale(s / 16, s / 16);
        // Inside the outline, so that the tail does not cut it.
        QPainterPath inside;
        inside.addEllipse(oval.adjusted(line / 2, line / 2, -line / 2, -line / 2));
        p.fillPath(onGrid.map(pixelQ()).intersected(inside), colour::kYellow);
        return canvas.finish();
    }
    const QRectF qBox(oval.center().x() - oval.width() * (large ? 0.31 : 0.33),
                      oval.top() + oval.height() * (large ? 0.12 : 0.08), oval.width() * (large ? 0.62 : 0.66),
                      oval.height() * (large ? 0.8 : 0.86));
    const QPainterPath q = centred(textPath(QStringLiteral("Q"), qBox.height() * 1.3), qBox);
    const QPen qOutline(colour::kNavy, small ? 1.5 : s * 0.055, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (large) p.fillPath(QPainterPathStroker(qOutline).createStroke(q).united(q).translated(s / 64, s / 48),
                          withAlpha(colour::kNavy, 110));
    p.strokePath(q, qOutline);
    if (large) {
        const QRectF r = q.boundingRect();
        QLinearGradient gilt(r.topLeft(), r.bottomLeft());
        gilt.setColorAt(0, QColor(255, 255, 190));
        gilt.setColorAt(0.45, colour::kYellow);
        gilt.setColorAt(1, QColor(255, 170, 0));
        p.fillPath(q, gilt);
    } else {
        p.fillPath(q, colour::kYellow);
    }
    if (huge) {
        const QRectF r = q.boundingRect();
        sparkle(p, QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.12), s * 0.08, colour::kWhite);
    }
    return canvas.finish();
}

QImage pointer() {
    // A pointing hand; the tip of the index finger is the hot spot (12, 1).
    static const char* const rows[] = {
        "",
        "............BB",
        "...........BWWB",
        "...........BWWB",
        "...........BWWB",
        "...........BWWB",
        "...........BWWBBB",
        "...........BWWBWWBBB",
        "...........BWWBWWBWWB",
        ".........BBBWWBWWBWWBBB",
        "........BWWBWWBWWBWWBWWB",
        "........BWWWWWWWWWWWWWWB",
        ".........BWWWWWWWWWWWWWB",
        ".........BWWWWWWWWWWWWWB",
        "..........BWWWWWWWWWWWWB",
        "..........BWWWWWWWWWWWB",
        "...........BWWWWWWWWWWB",
        "...........BWWWWWWWWWB",
        "............BWWWWWWWWB",
        "............BCCCCCCCCB",
        "............BCCCCCCCCB",
        "............BBBBBBBBBB",
    };
    const std::map<char, QRgb> paint = {
        {'B', qRgb(0, 0, 0)}, {'W', qRgb(255, 255, 255)}, {'C', qRgb(0, 255, 255)}};
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x)
            if (auto it = paint.find(row[x]); it != paint.end()) image.setPixel(x, y, it->second);
        ++y;
    }
    return image;
}

}  // namespace qx::assets::gen
