#include <QRadialGradient>
#include <map>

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
    QRadialGradient ball(QPointF(12, 10), 24);
    ball.setColorAt(0, colour::kLightBlue);
    ball.setColorAt(1, colour::kBlue);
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
    QPainterPath bubble;
    bubble.addEllipse(QPointF(16, 14), 15, 13);
    QPainterPath tail;
    tail.moveTo(7, 22);
    tail.lineTo(3, 31);
    tail.lineTo(14, 25);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    QRadialGradient fill(QPointF(11, 8), 26);
    fill.setColorAt(0, colour::kCyan);
    fill.setColorAt(1, colour::kBlue);
    p.setPen(QPen(colour::kNavy, icon.line(1.5)));
    p.setBrush(fill);
    p.drawPath(bubble);
    const QPainterPath q = centred(textPath(QStringLiteral("Q"), 22), QRectF(6, 3, 20, 22));
    p.strokePath(q, QPen(colour::kNavy, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(q, colour::kYellow);
    return icon.finish();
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
