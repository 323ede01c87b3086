#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "assets/generator/draw.h"
#include "assets/generator/pictures.h"

namespace qx::assets::gen {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A quiz answer field: a bar with pointed ends.
QPainterPath answerField(const QRectF& r) {
    const double tip = r.height() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    path.lineTo(r.left() + tip, r.top());
    path.lineTo(r.right() - tip, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.right() - tip, r.bottom());
    path.lineTo(r.left() + tip, r.bottom());
    path.closeSubpath();
    return path;
}

void spotlight(QPainter& p, QPointF from, QPointF to, double spread) {
    QPainterPath beam;
    beam.moveTo(from.x() - 4, from.y());
    beam.lineTo(from.x() + 4, from.y());
    beam.lineTo(to.x() + spread, to.y());
    beam.lineTo(to.x() - spread, to.y());
    beam.closeSubpath();
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(160, 220, 255, 110));
    g.setColorAt(1, QColor(80, 160, 255, 10));
    p.fillPath(beam, g);
}

void coin(QPainter& p, QPointF centre, double radius, double turn, double squash) {
    // `turn` is the visible width of the face (1 = facing us); the rim shows
    // beside a turned coin.
    p.save();
    p.translate(centre);
    p.scale(1, squash);
    const double w = radius * turn;
    const double rim = radius * 0.28 * std::sqrt(std::max(0.0, 1 - turn * turn));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 95, 0));
    p.drawRoundedRect(QRectF(-w - rim, -radius, 2 * w + rim, 2 * radius), w + 0.01, radius);
    QRadialGradient face(QPointF(-w * 0.35, -radius * 0.4), radius * 1.4);
    face.setColorAt(0, QColor(255, 250, 190));
    face.setColorAt(0.45, QColor(255, 205, 40));
    face.setColorAt(1, QColor(190, 120, 0));
    p.setBrush(face);
    p.setPen(QPen(QColor(120, 70, 0), 1.2));
    p.drawEllipse(QPointF(0, 0), w, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 105, 0), 1.0));
    p.drawEllipse(QPointF(0, 0), w * 0.78, radius * 0.78);
    if (turn > 0.3) {
        p.scale(turn, 1);
        const QPainterPath euro = centred(textPath(QStringLiteral("€"), radius * 1.25), QRectF(-radius, -radius, 2 * radius, 2 * radius));
        p.fillPath(euro.translated(0.6, 0.6), QColor(255, 245, 200));
        p.fillPath(euro, QColor(150, 85, 0));
    }
    p.restore();
}

}  // namespace

QImage introBackground() {
    // Shown stretched to 408x320.
    Canvas canvas({480, 288}, {408, 320});
    QPainter& p = canvas.p();
    const QPointF centre(204, 78);

    QRadialGradient sky(centre, 260);
    sky.setColorAt(0, QColor(0, 40, 150));
    sky.setColorAt(0.45, QColor(0, 12, 70));
    sky.setColorAt(1, QColor(0, 0, 10));
    p.fillRect(QRectF(0, 0, 408, 320), sky);

    for (int i = 0; i < 24; i += 2) {
        QPainterPath ray;
        ray.moveTo(centre);
        for (int k : {0, 1}) {
            const double a = (i + k) * 15 * kDegree;
            ray.lineTo(centre + QPointF(600 * std::cos(a), 600 * std::sin(a)));
        }
        ray.closeSubpath();
        p.fillPath(ray, QColor(60, 120, 255, 28));
    }

    Scatter scatter(7);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(scatter.between(0, 408), scatter.between(0, 215));
        const double size = scatter.between(0.5, 1.6);
        const bool byLine = at.y() > 165 && at.y() < 210;
        const bool title = at.y() > 8 && at.y() < 162 && at.x() > 24 && at.x() < 384;
        if (byLine || title) continue;
        if (size > 1.4)
            sparkle(p, at, size * 3, colour::kLightBlue);
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 230, 255, 200));
            p.drawEllipse(at, size * 0.7, size * 0.7);
        }
    }

    spotlight(p, {30, -10}, {150, 300}, 70);
    spotlight(p, {378, -10}, {258, 300}, 70);

    // The stage floor with its rings.
    QRadialGradient floor(QPointF(204, 300), 230);
    floor.setColorAt(0, QColor(40, 110, 255));
    floor.setColorAt(0.6, QColor(0, 30, 140));
    floor.setColorAt(1, QColor(0, 0, 30, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(QPointF(204, 302), 240, 62);
    p.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 4; ++ring) {
        p.setPen(QPen(withAlpha(colour::kCyan, 150 - ring * 30), 1.2));
        p.drawEllipse(QPointF(204, 302), 70 + ring * 45, 18 + ring * 11.5);
    }

    // Four answer fields, the quiz's own furniture.
    const char* letters[] = {"A:", "B:", "C:", "D:"};
    for (int i = 0; i < 4; ++i) {
        const double y = i < 2 ? 226 : 260;
        const QRectF field(i % 2 == 0 ? 34 : 212, y, 162, 26);
        p.setPen(QPen(colour::kCyan, 1.2));
        p.drawLine(QPointF(i % 2 == 0 ? 0 : 196, field.center().y()), QPointF(i % 2 == 0 ? 34 : 212, field.center().y()));
        if (i % 2 == 1) p.drawLine(QPointF(374, field.center().y()), QPointF(408, field.center().y()));
        const QPainterPath shape = answerField(field);
        p.fillPath(shape, vertical(field, QColor(10, 30, 120), QColor(0, 0, 40)));
        p.strokePath(shape, QPen(colour::kCyan, 1.6));
        const QPainterPath letter = centred(textPath(QString::fromLatin1(letters[i]), 15), QRectF(field.left() + 14, field.top(), 22, 26));
        p.fillPath(letter, colour::kYellow);
        p.fillPath(centred(textPath(QStringLiteral("? ? ?"), 13), QRectF(field.left() + 40, field.top(), 100, 26)),
                   withAlpha(colour::kLightBlue, 170));
    }

    // The title.
    QLinearGradient cyan(0, 20, 0, 95);
    cyan.setColorAt(0, colour::kWhite);
    cyan.setColorAt(0.45, colour::kCyan);
    cyan.setColorAt(1, QColor(0, 130, 255));
    showText(p, centred(textPath(QStringLiteral("QX Nurvo"), 90, true, true), QRectF(24, 14, 360, 88)), cyan,
             colour::kNavy, 5, colour::kCyan, 16);
    QLinearGradient blue(0, 110, 0, 158);
    blue.setColorAt(0, QColor(90, 110, 255));
    blue.setColorAt(1, colour::kBlue);
    showText(p, centred(textPath(QStringLiteral("Die Kwelda Show"), 46), QRectF(28, 108, 352, 50)), blue,
             colour::kLightBlue, 3.2, colour::kBlue, 14);

    // A quiet band for the by-line that the intro writes over the picture.
    p.fillRect(QRectF(0, 170, 408, 36), QColor(0, 0, 0, 190));
    QLinearGradient line(0, 0, 408, 0);
    line.setColorAt(0, withAlpha(colour::kCyan, 0));
    line.setColorAt(0.5, colour::kCyan);
    line.setColorAt(1, withAlpha(colour::kCyan, 0));
    p.fillRect(QRectF(0, 169, 408, 1.2), line);
    p.fillRect(QRectF(0, 205.8, 408, 1.2), line);
    return canvas.finish();
}

QImage introStart() {
    Canvas canvas({73, 37});
    QPainter& p = canvas.p();
    glossyButton(p, QRectF(0.5, 0.5, 72, 36), 9, QColor(60, 110, 255), QColor(0, 0, 150), colour::kCyan, 2);
    showText(p, centred(textPath(QStringLiteral("Los geht´s"), 14), QRectF(5, 4, 63, 29)), colour::kYellow,
             colour::kNavy, 2.4);
    return canvas.finish();
}

QImage introRight(int frame) {
    // Shown stretched to 81x75.
    Canvas canvas({129, 123}, {81, 75});
    QPainter& p = canvas.p();
    const QPointF centre(40.5, 37.5);
    glow(p, centre, 38, QColor(0, 50, 200, 230));

    // Chaser lights: every third bulb lit, one step further each frame, so
    // that the ring runs round without a jump when the animation starts over.
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 - 90) * kDegree;
        const QPointF at = centre + QPointF(31.5 * std::cos(a), 31.5 * std::sin(a));
        const bool lit = (i + 3 - frame) % 3 == 0;
        if (lit) {
            glow(p, at, 7, QColor(255, 230, 80, 220));
            p.setBrush(QColor(255, 255, 200));
        } else {
            p.setBrush(QColor(110, 80, 10));
        }
        p.setPen(QPen(QColor(60, 40, 0), 0.6));
        p.drawEllipse(at, 2.8, 2.8);
    }
    p.setPen(QPen(withAlpha(colour::kCyan, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 26, 26);

    const QColor colours[] = {colour::kCyan, colour::kLightGreen, colour::kYellow};
    const double tilt[] = {-12, 0, 12};
    const double scale[] = {0.92, 1.06, 0.98};
    p.save();
    p.translate(centre);
    p.rotate(tilt[frame]);
    p.scale(scale[frame], scale[frame]);
    const QPainterPath mark = centred(textPath(QStringLiteral("?"), 50), QRectF(-20, -22, 40, 44));
    QLinearGradient fill(0, -22, 0, 22);
    fill.setColorAt(0, colour::kWhite);
    fill.setColorAt(0.5, colours[frame]);
    fill.setColorAt(1, colours[frame].darker(150));
    showText(p, mark, fill, colour::kNavy, 3, colours[frame], 9);
    p.restore();

    for (int k = 0; k < 3; ++k) {
        const double a = (k * 120 + frame * 40 - 60) * kDegree;
        sparkle(p, centre + QPointF(20 * std::cos(a), 20 * std::sin(a)), 4.5, colour::kWhite);
    }
    return canvas.finish();
}

QImage introLeft(int frame) {
    // Shown stretched to 81x75: the coin falls, turns and lands with a bump.
    Canvas canvas({129, 123}, {81, 75});
    QPainter& p = canvas.p();
    glow(p, QPointF(40.5, 40), 40, QColor(0, 40, 160, 180));

    const QRadialGradient floor = radial(QPointF(40.5, 67), 38, QColor(60, 140, 255, 200), QColor(0, 0, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(QPointF(40.5, 67), 38, 7);

    const double height[] = {22, 38, 51};
    const double turn[] = {1.0, 0.38, 1.0};
    const double squash[] = {1.0, 1.05, 0.78};
    const double shadow = 9 + frame * 5;
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(QPointF(40.5, 67), shadow, shadow * 0.22);

    if (frame == 1) {
        p.setPen(QPen(withAlpha(colour::kLightBlue, 170), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (double dx : {-8.0, 0.0, 8.0}) p.drawLine(QPointF(40.5 + dx, 8 + std::abs(dx) * 0.4), QPointF(40.5 + dx, 20));
    }
    if (frame == 2) {
        p.setPen(QPen(colour::kYellow, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (double side : {-1.0, 1.0}) {
            p.drawLine(QPointF(40.5 + side * 21, 60), QPointF(40.5 + side * 29, 55));
            p.drawLine(QPointF(40.5 + side * 22, 65), QPointF(40.5 + side * 32, 64));
            p.drawLine(QPointF(40.5 + side * 19, 55), QPointF(40.5 + side * 24, 47));
        }
    }
    // Anchored at its bottom when squashed, so it sits on the floor.
    const double radius = 15;
    const double y = frame == 2 ? 66 - radius * squash[2] : height[frame];
    coin(p, QPointF(40.5, y), radius, turn[frame], squash[frame]);
    if (frame == 0) {
        sparkle(p, QPointF(51, 12), 5.5, colour::kWhite);
        sparkle(p, QPointF(28, 30), 3.5, colour::kYellow);
    }
    return canvas.finish();
}

}  // namespace qx::assets::gen
