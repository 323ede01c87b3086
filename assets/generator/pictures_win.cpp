/*
 * Draws the win and loss pictures: a winner's banner, a trophy in laurels, four firework frames
 * picked by index, and a sad face under a rain cloud. Local helpers paint shared parts: gold is a
 * horizontal metal gradient, rays fills alternating wedges, confetti scatters seeded rectangles,
 * trophy draws a cup on a plinth, laurel draws one branch, burst draws a firework at a given age
 * and rocket draws a rising trail. confetti, trophy and laurel save and restore the painter, so
 * callers go on drawing in their own coordinates. Each public function builds a Canvas, paints
 * from back to front and returns canvas.finish().
 */
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "assets/generator/draw.h"
#include "assets/generator/pictures.h"

namespace qx::assets::gen {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Polished gold across a body from `left` to `right`.
QLinearGradient gold(double left, double right) {
    // Both ends are dark and the brightest stop is at 0.3, so the shine sits left of centre; over
    // -27..27 it falls at x = -27 + 0.3 * 54 = -10.8.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, QColor(150, 90, 0));
    g.setColorAt(0.3, QColor(255, 240, 150));
    g.setColorAt(0.55, QColor(255, 200, 30));
    g.setColorAt(1, QColor(140, 80, 0));
    return g;
}

// Only even slices of count equal slices are filled, so (count+1)/2 wedges alternate with gaps; 32
// slices are 11.25 degrees each and give 16 wedges. With an odd count, the last wedge borders the
// first.
void rays(QPainter& p, QPointF centre, int count, double length, const QColor& c) {
    const double step = 360.0 / count;
    for (int i = 0; i < count; i += 2) {
        QPainterPath ray;
        ray.moveTo(centre);
        for (int k : {0, 1}) {
            const double a = (i + k) * step * kDegree;
            ray.lineTo(centre + QPointF(length * std::cos(a), length * std::sin(a)));
        }
        ray.closeSubpath();
        p.fillPath(ray, c);
    }
}

// Each piece takes its position, its angle of 0-180 degrees and its colour from s in the same
// order, so each piece uses four draws from s.
void confetti(QPainter& p, std::uint32_t seed, const QRectF& area, int pieces, double size) {
    const QColor colours[] = {colour::kCyan, colour::kYellow, colour::kLightGreen, QColor(255, 90, 200),
                              colour::kLightBlue, colour::kOrange};
    Scatter s(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < pieces; ++i) {
        const QPointF at(s.between(area.left(), area.right()), s.between(area.top(), area.bottom()));
        const double turn = s.between(0, 180);
        // Scaling next() by six and truncating picks one of the six colours; this relies on next()
        // staying below 1.
        const QColor c = colours[static_cast<int>(s.next() * 6)];
        p.save();
        // Translating before rotating makes each rectangle turn about its own centre, and the
        // inner restore undoes both transforms before the next piece.
        p.translate(at);
        p.rotate(turn);
        p.setBrush(c);
        p.drawRect(QRectF(-size, -size * 0.4, 2 * size, size * 0.8));
        p.restore();
    }
    p.restore();
}

// A cup with two handles, standing on a plinth; `base` is the bottom centre.
void trophy(QPainter& p, QPointF base, double scale) {
    // The trophy is drawn in its own units, with y negative upwards from base: the plinth spans
    // -14 to 0, the stem -34 to -14 and the cup rim reaches -84.5, so at scale 1.1 it stands about
    // 93 tall.
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    const QPen edge(QColor(90, 50, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    p.setPen(edge);
    p.setBrush(vertical(QRectF(-24, -14, 48, 14), QColor(40, 50, 120), QColor(10, 10, 40)));
    p.drawRoundedRect(QRectF(-24, -14, 48, 14), 2, 2);
    p.setBrush(gold(-12, 12));
    p.drawRect(QRectF(-12, -11, 24, 7));

    QPainterPath foot;
    foot.moveTo(-17, -14);
    foot.lineTo(17, -14);
    foot.lineTo(11, -21);
    foot.lineTo(-11, -21);
    foot.closeSubpath();
    // The foot, stem and stem cap share a gradient sized to the foot, and the ellipse at -34 caps
    // the top of the stem.
    p.setBrush(gold(-17, 17));
    p.drawPath(foot);
    p.drawRect(QRectF(-4.5, -34, 9, 13));
    p.drawEllipse(QPointF(0, -34), 8, 3);

    p.setBrush(Qt::NoBrush);
    // The handles are drawn before the cup so that the bowl covers their ends. Stroking 7 wide in
    // dark and then 4.2 wide in gold leaves a border of 1.4 on each side.
    for (double side : {-1.0, 1.0}) {
        QPainterPath handle;
        handle.moveTo(side * 20, -74);
        handle.cubicTo(side * 40, -76, side * 38, -50, side * 12, -46);
        p.setPen(QPen(QColor(90, 50, 0), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
        p.setPen(QPen(QColor(255, 205, 40), 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
    }

    QPainterPath cup;
    cup.moveTo(-27, -80);
    cup.lineTo(27, -80);
    // The rim is straight at y -80, and two mirrored curves meet in a point at (0,-36).
    cup.cubicTo(27, -54, 14, -38, 0, -36);
    cup.cubicTo(-14, -38, -27, -54, -27, -80);
    cup.closeSubpath();
    p.setPen(edge);
    p.setBrush(gold(-27, 27));
    p.drawPath(cup);
    p.setBrush(QColor(120, 70, 0));
    p.drawEllipse(QPointF(0, -80), 27, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 250, 210, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-17, -72), QPointF(-12, -50));

    p.setPen(QPen(QColor(120, 60, 0), 1));
    p.setBrush(shine(-70, -48, colour::kYellow, colour::kOrange));
    p.drawPath(star(QPointF(3, -60), 10, 4.2));
    p.restore();
}

// Stem points lie at 90 + side * (30 + 16i) degrees, and 90 is straight down; side 1 runs from 120
// round to 248 degrees, up the left, and side -1 mirrors it on the right.
void laurel(QPainter& p, QPointF centre, double radius, double side) {
    p.save();
    QPainterPath stem;
    for (int i = 0; i <= 8; ++i) {
        const double a = (90 + side * (30 + i * 16)) * kDegree;
        const QPointF at = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        if (i == 0)
            stem.moveTo(at);
        else
            stem.lineTo(at);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 110, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stem);
    p.setPen(QPen(QColor(0, 90, 20), 0.7));
    for (int i = 0; i < 8; ++i) {
        // Each leaf pair sits 8 degrees past its stem point, halfway to the next one.
        const double degrees = 90 + side * (38 + i * 16);
        const double a = degrees * kDegree;
        const QPointF at = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        for (double out : {-1.0, 1.0}) {
            p.save();
            p.translate(at);
            // Along the stem, pointing up the branch and fanned to either side.
            p.rotate(degrees + side * 90 + out * 32);
            p.setBrush(out > 0 ? colour::kLightGreen : QColor(50, 190, 70));
            // The offset of side * 5 along the rotated axis makes each leaf grow out from its
            // point instead of being centred on it.
            p.drawEllipse(QPointF(side * 5, 0), 5.2, 2.2);
            p.restore();
        }
    }
    p.restore();
}

// A firework burst: sparks flying out, drooping and dimming as it grows old.
void burst(QPainter& p, QPointF centre, double radius, const QColor& c, double age, int sparks, double turn) {
    // fade drops by 0.75 per unit of age, with a floor of 0.15: age 0.55 gives 0.5875 and age 1
    // gives 0.25.
    const double fade = std::max(0.15, 1 - age * 0.75);
    if (age < 0.3) glow(p, centre, radius * 0.45, QColor(255, 255, 255, 160));
    for (int i = 0; i < sparks; ++i) {
        const double a = (turn + 360.0 * i / sparks) * kDegree;
        // The droop grows with the square of age (age 1 at radius 40 gives 14). Tails move out
        // from 0.25 to 0.8 of the radius and take only 30% of the droop, so old streaks are short
        // and bent downwards.
        const double droop = age * age * radius * 0.35;
        const QPointF tip = centre + QPointF(radius * std::cos(a), radius * std::sin(a) + droop);
        const QPointF tail = centre + QPointF(radius * (0.25 + age * 0.55) * std::cos(a),
                                              radius * (0.25 + age * 0.55) * std::sin(a) + droop * 0.3);
        QLinearGradient streak(tail, tip);
        streak.setColorAt(0, withAlpha(c, 0));
        streak.setColorAt(1, withAlpha(c, static_cast<int>(255 * fade)));
        p.setPen(QPen(QBrush(streak), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tail, tip);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(colour::kWhite, static_cast<int>(255 * fade)));
        p.drawEllipse(tip, 1.6, 1.6);
        // Every second spark also gets a coloured dot 62% of the way out.
        if (i % 2 == 0) {
            const QPointF inner = centre + (tip - centre) * 0.62;
            p.setBrush(withAlpha(c, static_cast<int>(230 * fade)));
            p.drawEllipse(inner, 1.2, 1.2);
        }
    }
}

void rocket(QPainter& p, QPointF from, QPointF head, const QColor& c) {
    // The trail is clear at from and full colour at head; the function leaves its pen set.
    QLinearGradient trail(from, head);
    trail.setColorAt(0, withAlpha(c, 0));
    trail.setColorAt(1, c);
    p.setPen(QPen(QBrush(trail), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, head);
    sparkle(p, head, 6, colour::kWhite);
}

}  // namespace

QImage winBanner() {
    Canvas canvas({427, 123});
    QPainter& p = canvas.p();
    QRadialGradient back(QPointF(213, 55), 230);
    back.setColorAt(0, QColor(120, 60, 0));
    back.setColorAt(0.5, QColor(40, 10, 40));
    back.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(QRectF(0, 0, 427, 123), back);
    // Length 300 carries the wedges past every corner of the canvas, since (0,123) is about 225
    // from the centre.
    rays(p, QPointF(213, 50), 32, 300, QColor(255, 200, 40, 32));
    confetti(p, 11, QRectF(0, 0, 427, 123), 60, 2.6);

    showText(p, centred(textPath(QStringLiteral("Gewonnen!"), 70, true, true), QRectF(14, 2, 399, 80)),
             shine(8, 78, colour::kYellow, colour::kOrange), QColor(80, 30, 0), 5, colour::kYellow, 18);
    showText(p, centred(textPath(QStringLiteral("Kwelda-Champion"), 28), QRectF(74, 84, 279, 34)),
             shine(86, 116, colour::kCyan, QColor(0, 120, 255)), colour::kNavy, 4, colour::kCyan, 8);
    // The stars mirror about x 213: the big ones at 48 and 378 and the small ones at 18 and 408,
    // outside the subtitle box at x 74-353.
    for (double side : {-1.0, 1.0}) {
        p.setPen(QPen(QColor(120, 60, 0), 1.5));
        p.setBrush(shine(86, 116, colour::kYellow, colour::kOrange));
        p.drawPath(star(QPointF(213 + side * 165, 101), 14, 6));
        p.drawPath(star(QPointF(213 + side * 195, 98), 8, 3.5));
    }
    sparkle(p, QPointF(30, 20), 10, colour::kWhite);
    sparkle(p, QPointF(400, 28), 8, colour::kWhite);
    return canvas.finish();
}

QImage winTrophy() {
    // Shown squeezed to 147x103.
    Canvas canvas({435, 231}, {147, 103});
    QPainter& p = canvas.p();
    const QRadialGradient back = radial(QPointF(73.5, 46), 90, QColor(0, 70, 220), QColor(0, 0, 25));
    p.fillRect(QRectF(0, 0, 147, 103), back);
    rays(p, QPointF(73.5, 46), 28, 140, QColor(255, 220, 60, 40));
    glow(p, QPointF(73.5, 42), 40, QColor(255, 230, 120, 150));
    confetti(p, 23, QRectF(0, 0, 147, 103), 45, 1.8);
    laurel(p, QPointF(73.5, 52), 42, -1);
    laurel(p, QPointF(73.5, 52), 42, 1);
    // The trophy is drawn after the laurels and confetti, so it covers them where they overlap.
    trophy(p, QPointF(73.5, 100), 1.1);
    sparkle(p, QPointF(52, 20), 8, colour::kWhite);
    sparkle(p, QPointF(104, 34), 6, colour::kWhite);
    sparkle(p, QPointF(22, 80), 5, colour::kYellow);
    sparkle(p, QPointF(128, 82), 5, colour::kCyan);
    return canvas.finish();
}

QImage winFrame(int frame) {
    // Four frames of a firework over the cup: every burst is a step older in
    // the next frame, and the cup's glint wanders.
    Canvas canvas({132, 150});
    QPainter& p = canvas.p();
    p.fillRect(QRectF(0, 0, 132, 150), vertical(QRectF(0, 0, 132, 150), QColor(0, 0, 30), QColor(0, 10, 70)));
    // This Scatter is seeded with 5 in every call, and none of its draws depend on frame.
    Scatter stars(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        const QPointF at(stars.between(0, 132), stars.between(0, 110));
        p.setBrush(QColor(200, 220, 255, static_cast<int>(stars.between(60, 200))));
        p.drawEllipse(at, 0.7, 0.7);
    }

    // The cyan burst at a grows from radius 20 at age 0.1 to 34 at age 0.55 and 40 at age 1.0. The
    // bursts at b and c start one and two frames later, each after a rocket climbs towards it in
    // the frame before.
    const QPointF a(38, 40), b(96, 52), c(64, 84);
    switch (frame) {
        case 0:
            rocket(p, QPointF(30, 112), QPointF(37, 58), colour::kCyan);
            rocket(p, QPointF(102, 112), QPointF(99, 96), colour::kYellow);
            break;
        case 1:
            burst(p, a, 20, colour::kCyan, 0.1, 14, 0);
            rocket(p, QPointF(102, 112), QPointF(97, 72), colour::kYellow);
            break;
        case 2:
            burst(p, a, 34, colour::kCyan, 0.55, 14, 0);
            burst(p, b, 20, colour::kYellow, 0.1, 16, 10);
            rocket(p, QPointF(60, 112), QPointF(63, 100), QColor(255, 90, 200));
            break;
        default:
            burst(p, a, 40, colour::kCyan, 1.0, 14, 0);
            burst(p, b, 36, colour::kYellow, 0.55, 16, 10);
            burst(p, c, 18, QColor(255, 110, 210), 0.1, 12, 5);
            break;
    }

    // The pool of light fades to clear at radius 70, so its edges melt into the sky.
    const QRadialGradient floor = radial(QPointF(66, 150), 70, QColor(40, 100, 255, 200), QColor(0, 0, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(QPointF(66, 148), 70, 14);
    // At scale 0.48 the cup stands about 41 tall, from y 147 up to about 106, where the glints
    // below fall.
    trophy(p, QPointF(66, 147), 0.48);
    const QPointF glints[] = {{54, 112}, {74, 108}, {67, 125}, {60, 133}};
    sparkle(p, glints[frame], 6.5, colour::kWhite);
    return canvas.finish();
}

QImage lost() {
    // Shown stretched to 133x233.
    Canvas canvas({149, 273}, {133, 233});
    QPainter& p = canvas.p();
    p.fillRect(QRectF(0, 0, 133, 233), vertical(QRectF(0, 0, 133, 233), QColor(20, 20, 50), QColor(0, 0, 0)));

    // Rain from a dark cloud.
    Scatter rain(3);
    // The drops are drawn before the cloud and the face, which cover any that lie behind them;
    // each drop slants 2 to the left and fades in from the top.
    for (int i = 0; i < 34; ++i) {
        const QPointF top(rain.between(10, 125), rain.between(48, 150));
        const double length = rain.between(6, 11);
        QLinearGradient drop(top, top + QPointF(-2, length));
        drop.setColorAt(0, QColor(120, 180, 255, 0));
        drop.setColorAt(1, QColor(150, 200, 255, 220));
        p.setPen(QPen(QBrush(drop), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(top, top + QPointF(-2, length));
    }
    QPainterPath cloud;
    const struct {
        double x, y, r;
    } puffs[] = {{34, 38, 17}, {58, 28, 22}, {86, 32, 19}, {104, 42, 14}, {70, 46, 16}, {46, 48, 12}};
    for (const auto& puff : puffs) cloud.addEllipse(QPointF(puff.x, puff.y), puff.r, puff.r);
    cloud.setFillRule(Qt::WindingFill);
    // simplified() merges the six overlapping circles into one outline, so the stroke runs round
    // the outside only and not across the overlaps.
    cloud = cloud.simplified();
    p.setPen(QPen(QColor(20, 20, 30), 1.5));
    p.setBrush(vertical(QRectF(0, 6, 133, 54), QColor(150, 150, 170), QColor(60, 60, 80)));
    p.drawPath(cloud);

    // The sad face.
    const QPointF face(66.5, 128);
    QRadialGradient skin(face + QPointF(-12, -14), 52);
    skin.setColorAt(0, QColor(210, 235, 255));
    skin.setColorAt(0.55, colour::kLightBlue);
    skin.setColorAt(1, QColor(30, 80, 200));
    p.setPen(QPen(colour::kNavy, 2.2));
    p.setBrush(skin);
    // The face spans y 88-168, between the cloud and the text at y 180.
    p.drawEllipse(face, 40, 40);
    p.setPen(QPen(colour::kNavy, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The inner ends of the brows sit higher than the outer ones.
    p.drawLine(face + QPointF(-24, -15), face + QPointF(-9, -20));
    p.drawLine(face + QPointF(24, -15), face + QPointF(9, -20));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kWhite);
    p.drawEllipse(face + QPointF(-15, -6), 6.5, 7.5);
    p.drawEllipse(face + QPointF(15, -6), 6.5, 7.5);
    p.setBrush(colour::kNavy);
    p.drawEllipse(face + QPointF(-15, -4), 3.4, 4);
    p.drawEllipse(face + QPointF(15, -4), 3.4, 4);
    QPainterPath mouth;
    mouth.moveTo(face + QPointF(-17, 24));
    // The control point lies above both ends, so the curve bows upwards into a frown.
    mouth.quadTo(face + QPointF(0, 8), face + QPointF(17, 24));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
    QPainterPath tear;
    // The point is 7 above t and two mirrored curves round off the bottom, just below the left
    // eye.
    const QPointF t = face + QPointF(-19, 8);
    tear.moveTo(t + QPointF(0, -7));
    tear.cubicTo(t + QPointF(4, -1), t + QPointF(5, 5), t);
    tear.cubicTo(t + QPointF(-5, 5), t + QPointF(-4, -1), t + QPointF(0, -7));
    p.setPen(QPen(QColor(0, 60, 160), 0.8));
    p.setBrush(shine(t.y() - 7, t.y() + 4, colour::kCyan, QColor(0, 140, 255)));
    p.drawPath(tear);

    showText(p, centred(textPath(QStringLiteral("Schade!"), 32), QRectF(6, 180, 121, 44)),
             shine(184, 220, colour::kLightBlue, QColor(40, 90, 255)), colour::kNavy, 4, colour::kBlue, 10);
    return canvas.finish();
}

}  // namespace qx::assets::gen
