/*
 * Draws the themed pictures: a red and white crest with a football, a cartoon face on a star
 * burst, four small corner figures picked by index, and a little television. Local helpers either
 * build geometry from angles and radii (polar, polygon, heart) or paint reusable parts (football,
 * eyes, smile) onto the painter they are given. Each public function makes a Canvas and paints
 * from back to front, so later shapes cover earlier ones, then returns canvas.finish(). football
 * wraps its clip in save and restore, while eyes and smile leave their last pen and brush set for
 * the caller.
 */
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "assets/generator/draw.h"
#include "assets/generator/pictures.h"

namespace qx::assets::gen {
namespace {

// Turns degrees into radians; polar takes its angle in degrees and converts it only where cos and
// sin are called.
constexpr double kDegree = std::numbers::pi / 180;

// Because y grows downwards on a painter, positive angles turn clockwise on screen and -90 points
// straight up: polar((0,0), 10, -90) gives (0, -10).
QPointF polar(QPointF centre, double radius, double degrees) {
    return centre + QPointF(radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree));
}

// Corners are spaced 360/corners degrees apart, with the first at turnDegrees; with 5 corners and
// a turn of -90 they sit at -90, -18, 54, 126 and 198 degrees, which gives a pentagon with a point
// upwards.
QPainterPath polygon(QPointF centre, double radius, int corners, double turnDegrees) {
    QPainterPath path;
    path.moveTo(polar(centre, radius, turnDegrees));
    for (int i = 1; i < corners; ++i) path.lineTo(polar(centre, radius, turnDegrees + 360.0 * i / corners));
    path.closeSubpath();
    return path;
}

// The pattern is clipped to 97% of the radius so that it never covers the outline; the outer
// pentagons are centred just past the rim, so only their inner parts show.
void football(QPainter& p, QPointF centre, double r) {
    p.save();
    // The highlight sits up and left of the middle, and the radius of 1.5r spreads the fade across
    // the whole disc.
    QRadialGradient leather(centre + QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    leather.setColorAt(0, colour::kWhite);
    leather.setColorAt(0.6, QColor(225, 225, 230));
    leather.setColorAt(1, QColor(130, 130, 145));
    p.setPen(QPen(QColor(20, 20, 20), r * 0.08));
    p.setBrush(leather);
    p.drawEllipse(centre, r, r);
    QPainterPath inside;
    inside.addEllipse(centre, r * 0.97, r * 0.97);
    p.setClipPath(inside);
    p.setBrush(QColor(25, 25, 30));
    p.setPen(QPen(QColor(25, 25, 30), r * 0.06));
    const QPainterPath middle = polygon(centre, r * 0.36, 5, -90);
    p.drawPath(middle);
    for (int i = 0; i < 5; ++i) {
        // The angles are -90, -18, 54, 126 and 198, so each spoke and outer patch lies on the line
        // from the centre through one corner of the middle pentagon.
        const double a = -90 + 72 * i;
        p.drawLine(polar(centre, r * 0.36, a), polar(centre, r * 0.72, a));
        // Turning by a+180 makes one corner of each outer pentagon point back at the middle
        // pentagon.
        p.drawPath(polygon(polar(centre, r * 1.02, a), r * 0.34, 5, a + 180));
    }
    p.restore();
}

// Two big eyes looking towards `look` (a unit offset).
void eyes(QPainter& p, QPointF left, QPointF right, double rx, double ry, QPointF look, const QColor& outline) {
    // The rim width grows with rx but has a floor of 0.6, so tiny eyes still get an outline:
    // rx=2.1 gives 0.336, which is raised to 0.6, and rx=6 gives 0.96.
    p.setPen(QPen(outline, std::max(0.6, rx * 0.16)));
    p.setBrush(colour::kWhite);
    p.drawEllipse(left, rx, ry);
    p.drawEllipse(right, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 20));
    // A unit look moves the pupil by at most 0.4 rx sideways and 0.35 ry vertically, and the pupil
    // radius is 0.45, so it stays inside the white (0.85 rx at most). With rx=6 and look.x=0.8,
    // the pupil moves 1.92 to the right.
    const QPointF shift(look.x() * rx * 0.4, look.y() * ry * 0.35);
    p.drawEllipse(left + shift, rx * 0.45, ry * 0.45);
    p.drawEllipse(right + shift, rx * 0.45, ry * 0.45);
    p.setBrush(colour::kWhite);
    // Both radii use rx, so the catch-lights stay round even in tall eyes.
    p.drawEllipse(left + shift + QPointF(-rx * 0.15, -ry * 0.18), rx * 0.14, rx * 0.14);
    p.drawEllipse(right + shift + QPointF(-rx * 0.15, -ry * 0.18), rx * 0.14, rx * 0.14);
}

// The curve bows through a point depth below the midpoint, so a positive depth curves down into a
// smile; the function leaves its round-capped pen and empty brush set.
void smile(QPainter& p, QPointF left, QPointF right, double depth, const QColor& c, double width) {
    QPainterPath mouth;
    mouth.moveTo(left);
    mouth.quadTo((left + right) / 2 + QPointF(0, depth), right);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
}

// The bottom tip sits 0.95 size below the centre and the top notch 0.45 size above it, joined by
// two mirrored cubics; with size 13.5 the tip is 12.8 below the centre.
QPainterPath heart(QPointF centre, double size) {
    QPainterPath path;
    const double s = size;
    path.moveTo(centre + QPointF(0, s * 0.95));
    path.cubicTo(centre + QPointF(-s * 1.3, s * 0.05), centre + QPointF(-s * 0.75, -s * 1.05),
                 centre + QPointF(0, -s * 0.45));
    path.cubicTo(centre + QPointF(s * 0.75, -s * 1.05), centre + QPointF(s * 1.3, s * 0.05),
                 centre + QPointF(0, s * 0.95));
    path.closeSubpath();
    return path;
}

}  // namespace

QImage kicker() {
    // Shown squeezed to 69x61 in the corners of the game form: a red and
    // white crest with a ball, bold enough to read that small.
    Canvas canvas({205, 203}, {69, 61});
    QPainter& p = canvas.p();
    // Drawn first so that the shield and everything after it lie on top.
    glow(p, QPointF(34.5, 32), 36, QColor(200, 0, 20, 120));

    QPainterPath shield;
    shield.moveTo(12, 12);
    shield.quadTo(34.5, 7, 57, 12);
    shield.lineTo(57, 32);
    shield.cubicTo(57, 46, 44, 53, 34.5, 59);
    shield.cubicTo(25, 53, 12, 46, 12, 32);
    shield.closeSubpath();
    p.setPen(QPen(QColor(60, 0, 0), 1.2));
    p.setBrush(colour::kWhite);
    p.drawPath(shield);

    // The translate, scale, translate order keeps (34.5, 33) fixed while the shield shrinks around
    // it; for example, x=12 maps to 34.5 + (12 - 34.5) * 0.84 = 15.6.
    QTransform inset;
    inset.translate(34.5, 33);
    inset.scale(0.84, 0.86);
    inset.translate(-34.5, -33);
    const QPainterPath field = inset.map(shield);
    p.save();
    // While the clip is set, the full-size fill and the white stripes at x 22-27 and 42-47 are cut
    // to the inner field. The restore drops the clip before the field outline is drawn.
    p.setClipPath(field);
    p.fillRect(QRectF(0, 0, 69, 61), vertical(QRectF(0, 8, 69, 50), QColor(255, 40, 50), QColor(170, 0, 15)));
    p.fillRect(QRectF(22, 0, 5, 61), colour::kWhite);
    p.fillRect(QRectF(42, 0, 5, 61), colour::kWhite);
    p.restore();
    p.setPen(QPen(QColor(120, 0, 10), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(field);

    // The ball is centred on the same point that the field was scaled around.
    football(p, QPointF(34.5, 33), 11.5);

    p.setPen(QPen(QColor(110, 60, 0), 0.8));
    QLinearGradient gold(0, 0, 0, 12);
    gold.setColorAt(0, QColor(255, 250, 180));
    gold.setColorAt(1, QColor(255, 180, 0));
    p.setBrush(gold);
    p.drawPath(star(QPointF(34.5, 5.5), 5.2, 2.2));
    p.drawPath(star(QPointF(22, 7.5), 3, 1.3));
    p.drawPath(star(QPointF(47, 7.5), 3, 1.3));
    return canvas.finish();
}

QImage cartoon() {
    // Shown squeezed to 73x60: a cheeky round face on a comic burst.
    Canvas canvas({218, 204}, {73, 60});
    QPainter& p = canvas.p();
    p.setPen(QPen(colour::kNavy, 1));
    p.setBrush(vertical(QRectF(0, 0, 73, 60), colour::kLightBlue, QColor(30, 110, 255)));
    p.drawPath(star(QPointF(36.5, 31), 33, 22, 14, -90));

    const QPointF face(36.5, 33);
    const QColor outline(70, 30, 0);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(255, 200, 140));
    // The ears are drawn before the head, so the face disc hides their inner halves.
    p.drawEllipse(face + QPointF(-21.5, 1), 4, 5);
    p.drawEllipse(face + QPointF(21.5, 1), 4, 5);
    // Spiky green hair behind the head.
    QPainterPath hair;
    hair.moveTo(face + QPointF(-16, -10));
    // The hair zigzags between high tips and lower notches relative to the face, and the head
    // drawn later covers its base.
    const double tips[][2] = {{-17, -26}, {-8, -16}, {-4, -29}, {2, -17}, {9, -28}, {11, -15}, {20, -22}};
    for (const auto& t : tips) hair.lineTo(face + QPointF(t[0], t[1]));
    hair.lineTo(face + QPointF(16, -10));
    hair.closeSubpath();
    p.setBrush(vertical(QRectF(0, 3, 73, 22), colour::kLightGreen, QColor(0, 160, 60)));
    p.drawPath(hair);

    QRadialGradient skin(face + QPointF(-6, -8), 30);
    skin.setColorAt(0, QColor(255, 235, 200));
    skin.setColorAt(0.7, QColor(255, 195, 130));
    skin.setColorAt(1, QColor(230, 150, 80));
    p.setBrush(skin);
    p.drawEllipse(face, 20, 19);

    eyes(p, face + QPointF(-6.5, -5), face + QPointF(6.5, -5), 6, 7, QPointF(0.8, 0.1), outline);
    p.setPen(QPen(outline, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(face + QPointF(-12, -14), face + QPointF(-3, -15));
    p.drawLine(face + QPointF(3, -15.5), face + QPointF(12, -13));

    // The mouth is a shallow upper curve and a deep lower one, closed into a wide open grin.
    QPainterPath mouth;
    mouth.moveTo(face + QPointF(-11, 6));
    mouth.quadTo(face + QPointF(0, 9), face + QPointF(11, 6));
    mouth.quadTo(face + QPointF(0, 22), face + QPointF(-11, 6));
    mouth.closeSubpath();
    p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(120, 10, 20));
    p.drawPath(mouth);
    p.save();
    // Clipping to the mouth turns a plain rectangle into the top row of teeth and an ellipse into
    // the tongue, both cut to the lip line.
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kWhite);
    p.drawRect(QRectF(face.x() - 12, face.y() + 5, 24, 4.3));
    p.setBrush(QColor(255, 90, 110));
    p.drawEllipse(face + QPointF(1, 16), 6, 4);
    p.restore();
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(240, 40, 40));
    p.drawEllipse(face + QPointF(0, 2), 3.6, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(face + QPointF(-1, 1), 1, 0.8);
    // These pink cheeks are translucent and drawn last, so they tint whatever lies under them.
    p.setBrush(QColor(255, 120, 120, 120));
    p.drawEllipse(face + QPointF(-13, 5), 3.5, 2.2);
    p.drawEllipse(face + QPointF(13, 5), 3.5, 2.2);
    return canvas.finish();
}

QImage cartoonSmall(int which) {
    // Four little friends for the corners of the answer area.
    Canvas canvas({32, 32});
    QPainter& p = canvas.p();
    const QPointF c(16, 16.5);
    const QColor ink(20, 20, 40);
    // A which of 0, 1 or 2 picks the star, ghost or bomb; any other value, negative ones included,
    // gives the heart.
    switch (which) {
        case 0: {  // a star
            p.setPen(QPen(QColor(140, 80, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(vertical(QRectF(0, 0, 32, 32), QColor(255, 255, 170), QColor(255, 190, 0)));
            p.drawPath(star(c + QPointF(0, 1), 15, 7.2));
            eyes(p, c + QPointF(-3, -0.5), c + QPointF(3, -0.5), 2.1, 2.7, QPointF(0, 0.3), ink);
            smile(p, c + QPointF(-3, 4.5), c + QPointF(3, 4.5), 3, ink, 1.2);
            break;
        }
        case 1: {  // a ghost
            QPainterPath ghost;
            ghost.moveTo(5, 29);
            ghost.lineTo(5, 14);
            ghost.cubicTo(5, 0, 27, 0, 27, 14);
            ghost.lineTo(27, 29);
            // This draws four scallops right to left, each ending 5.5 further left: i=0 goes from
            // (27,29) to (21.5,29) through (24.25,25), and i=3 ends at x 5, back where the ghost
            // began.
            for (int i = 0; i < 4; ++i) ghost.quadTo(24.25 - 5.5 * i, 25, 21.5 - 5.5 * i, 29);
            ghost.closeSubpath();
            p.setPen(QPen(QColor(40, 60, 140), 1.2));
            p.setBrush(vertical(QRectF(0, 3, 32, 26), colour::kWhite, colour::kLightBlue));
            p.drawPath(ghost);
            eyes(p, QPointF(12, 12.5), QPointF(20, 12.5), 2.6, 3.4, QPointF(-0.6, 0), ink);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(QPointF(16, 20.5), 2.3, 3);
            break;
        }
        case 2: {  // a bomb with a lit fuse
            const QRadialGradient metal = radial(QPointF(12, 15), 16, QColor(130, 130, 160), QColor(15, 15, 25));
            p.setPen(QPen(QColor(90, 90, 110), 0.8));
            p.setBrush(metal);
            p.drawEllipse(QPointF(15, 19), 11, 11);
            p.setBrush(QColor(70, 70, 90));
            p.drawRect(QRectF(19, 6.5, 5, 5));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(210, 170, 110), 1.3));
            QPainterPath fuse;
            fuse.moveTo(21.5, 7);
            fuse.quadTo(23, 1.5, 27.5, 3.5);
            p.drawPath(fuse);
            sparkle(p, QPointF(27.5, 3.5), 4.5, colour::kYellow);
            eyes(p, QPointF(11.5, 18), QPointF(18.5, 18), 2.4, 3, QPointF(0.5, -0.4), ink);
            smile(p, QPointF(11, 24), QPointF(19, 24), 2.5, colour::kWhite, 1.2);
            break;
        }
        default: {  // a heart
            p.setPen(QPen(QColor(100, 0, 30), 1.2));
            p.setBrush(vertical(QRectF(0, 3, 32, 27), QColor(255, 140, 170), QColor(220, 0, 50)));
            p.drawPath(heart(QPointF(16, 15.5), 13.5));
            eyes(p, QPointF(12.5, 14), QPointF(19.5, 14), 2.2, 2.9, QPointF(0, 0), ink);
            smile(p, QPointF(12.5, 19.5), QPointF(19.5, 19.5), 3.5, ink, 1.3);
            break;
        }
    }
    return canvas.finish();
}

QImage cartoonFrame() {
    // A little television with a grin, on the grey of the frame it sits in.
    Canvas canvas({32, 32}, QColor(0x40, 0x40, 0x40));
    QPainter& p = canvas.p();
    p.setPen(QPen(QColor(20, 20, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    // The antennae are drawn first, so the body, which starts at y 8, covers their feet.
    p.drawLine(QPointF(16, 8), QPointF(10, 1.5));
    p.drawLine(QPointF(16, 8), QPointF(23, 2));
    p.setBrush(colour::kYellow);
    p.drawEllipse(QPointF(10, 1.8), 1.5, 1.5);
    p.drawEllipse(QPointF(23, 2.2), 1.5, 1.5);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(vertical(QRectF(2, 8, 28, 21), QColor(255, 140, 40), QColor(190, 60, 0)));
    p.drawRoundedRect(QRectF(2, 8, 28, 21), 4, 4);
    const QRectF screen(5, 11, 18, 15);
    p.setBrush(vertical(screen, colour::kLightBlue, QColor(20, 90, 230)));
    p.drawRoundedRect(screen, 3, 3);
    p.setBrush(colour::kYellow);
    p.drawEllipse(QPointF(26.5, 14), 1.6, 1.6);
    p.setBrush(colour::kLightGreen);
    p.drawEllipse(QPointF(26.5, 19), 1.6, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 40));
    // The eyes at x 11 and 17 and the smile from x 10 to 18 are centred on the screen's middle at
    // x 14.
    p.drawEllipse(QPointF(11, 16.5), 1.5, 2);
    p.drawEllipse(QPointF(17, 16.5), 1.5, 2);
    smile(p, QPointF(10, 21), QPointF(18, 21), 3, QColor(20, 20, 40), 1.3);
    p.setPen(QPen(QColor(20, 20, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 29), QPointF(6, 31));
    p.drawLine(QPointF(25, 29), QPointF(26, 31));
    return canvas.finish();
}

}  // namespace qx::assets::gen
