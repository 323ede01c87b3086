/*
 * Draws the title and menu pictures: a header and banner of outlined text, a start button, an
 * options heading with gears, a back button, a cheats heading, a keyboard guide and an info
 * picture. Two local helpers supply parts: gear builds a toothed wheel with a hole as one even-odd
 * path, and key paints one keyboard key, either raised or pressed. Each public function creates a
 * Canvas and paints from back to front, with fills and glows first and text and sparkles last,
 * then returns canvas.finish().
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

// Each of the teeth steps of 360/teeth degrees gets five corners: inner, inner, outer, outer,
// inner, which gives sloped flanks. Adding the hole circle under the even-odd rule cuts it out
// instead of filling it. With 10 teeth the step is 36 degrees and each tip spans from a-4.32 to
// a+4.32 degrees.
QPainterPath gear(QPointF centre, double outer, double inner, double hole, int teeth) {
    QPainterPath path;
    const double step = 360.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        const double corners[] = {a - step * 0.5, a - step * 0.22, a - step * 0.12, a + step * 0.12, a + step * 0.22};
        const double radii[] = {inner, inner, outer, outer, inner};
        for (int k = 0; k < 5; ++k) {
            const QPointF q = centre + QPointF(radii[k] * std::cos(corners[k] * kDegree), radii[k] * std::sin(corners[k] * kDegree));
            // Only the very first corner starts the path and every later corner continues it, so
            // each tooth joins the previous one along the inner radius.
            if (i == 0 && k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
    }
    path.closeSubpath();
    path.addEllipse(centre, hole, hole);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// A pressed key gets an orange glow, a yellow body and a large dark letter (13); an unpressed key
// gets a grey body and a small light letter (8.5).
void key(QPainter& p, const QRectF& r, const QString& letter, bool pressed) {
    if (pressed) {
        glow(p, r.center(), r.width() * 1.3, QColor(255, 140, 0, 230));
        p.setPen(QPen(QColor(120, 50, 0), 0.8));
        p.setBrush(vertical(r, QColor(255, 255, 150), QColor(255, 190, 0)));
    } else {
        p.setPen(QPen(QColor(20, 20, 30), 0.6));
        p.setBrush(vertical(r, QColor(130, 135, 155), QColor(70, 72, 90)));
    }
    p.drawRoundedRect(r, 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(255, 255, 220, 160) : QColor(255, 255, 255, 40));
    // The highlight stops 45% of the height above the bottom; for a key 16 high it spans from 1.2
    // to 8.8 below the top.
    p.drawRoundedRect(r.adjusted(1.5, 1.2, -1.5, -r.height() * 0.45), 1.5, 1.5);
    // The box is inset 1.5 at the bottom but 1 elsewhere, which lifts the letter slightly above
    // the middle.
    const QPainterPath text = centred(textPath(letter, pressed ? 13 : 8.5), r.adjusted(1, 1, -1, -1.5));
    p.fillPath(text, pressed ? QColor(90, 30, 0) : QColor(235, 235, 245));
}

}  // namespace

QImage header() {
    // Shown at its own size on the end screen and squeezed to 142x47 on the
    // game form: big strokes that survive the squeeze.
    Canvas canvas({245, 80});
    QPainter& p = canvas.p();
    const QRadialGradient back = radial(QPointF(122, 40), 130, QColor(0, 40, 140), QColor(0, 0, 0));
    p.fillRect(QRectF(0, 0, 245, 80), back);

    // This thin band runs out along one curve and back along a lower one; it is 4 apart at the
    // left end and closes to a point at (236,66).
    QPainterPath swoosh;
    swoosh.moveTo(10, 70);
    swoosh.quadTo(120, 56, 236, 66);
    swoosh.quadTo(120, 63, 10, 74);
    swoosh.closeSubpath();
    p.fillPath(swoosh, colour::kLightGreen);

    // The two words are fitted to neighbouring boxes, x 6-98 and 100-240, so they sit side by
    // side.
    showText(p, centred(textPath(QStringLiteral("QX"), 62, true, true), QRectF(6, 6, 92, 54)),
             shine(8, 58, colour::kCyan, QColor(0, 120, 255)), colour::kNavy, 4, colour::kCyan, 12);
    showText(p, centred(textPath(QStringLiteral("Nurvo"), 44, true, true), QRectF(100, 18, 140, 42)),
             shine(20, 58, colour::kYellow, QColor(255, 150, 0)), QColor(60, 30, 0), 3.5, colour::kYellow, 9);
    sparkle(p, QPointF(92, 12), 7, colour::kWhite);
    sparkle(p, QPointF(232, 14), 5, colour::kCyan);
    return canvas.finish();
}

QImage banner() {
    Canvas canvas({668, 82});
    QPainter& p = canvas.p();
    const QRectF band(0, 7, 668, 68);
    // The colour runs dark, then bright blue in the middle, then dark again, so the centre of the
    // band glows.
    QLinearGradient across(0, 0, 668, 0);
    across.setColorAt(0, QColor(0, 0, 40));
    across.setColorAt(0.5, QColor(0, 20, 200));
    across.setColorAt(1, QColor(0, 0, 40));
    p.fillRect(band, across);
    // White fading from alpha 60 to clear over the band's top 30 rows gives it a glossy upper
    // part.
    p.fillRect(QRectF(0, 7, 668, 30), vertical(QRectF(0, 7, 668, 30), QColor(255, 255, 255, 60), QColor(255, 255, 255, 0)));
    // Cyan lines along the band's top and bottom edges, fading towards both ends.
    QLinearGradient rim(0, 0, 668, 0);
    rim.setColorAt(0, withAlpha(colour::kCyan, 40));
    rim.setColorAt(0.5, colour::kCyan);
    rim.setColorAt(1, withAlpha(colour::kCyan, 40));
    p.fillRect(QRectF(0, 5, 668, 3), rim);
    p.fillRect(QRectF(0, 74, 668, 3), rim);

    // Side -1 places the big star at x 44 and the small one at 89; side +1 places them at 624 and
    // 579. Both pairs sit outside the text box, which spans x 120-548.
    for (double side : {-1.0, 1.0}) {
        const double x = 334 + side * 290;
        glow(p, QPointF(x, 41), 34, QColor(255, 230, 0, 120));
        p.setPen(QPen(QColor(120, 60, 0), 2));
        p.setBrush(shine(18, 64, colour::kYellow, colour::kOrange));
        p.drawPath(star(QPointF(x, 42), 24, 10));
        p.setBrush(shine(26, 56, colour::kYellow, colour::kOrange));
        p.drawPath(star(QPointF(334 + side * 245, 42), 13, 5.5));
    }
    showText(p, centred(textPath(QStringLiteral("Die Kwelda Show"), 56), QRectF(120, 10, 428, 62)),
             shine(16, 66, QColor(170, 230, 255), QColor(60, 150, 255)), colour::kNavy, 5, colour::kCyan, 14);
    return canvas.finish();
}

QImage gameStart() {
    Canvas canvas({185, 119});
    QPainter& p = canvas.p();
    glow(p, QPointF(92.5, 59.5), 100, QColor(0, 60, 255, 120));
    glossyButton(p, QRectF(5, 8, 175, 103), 24, QColor(50, 110, 255), QColor(0, 0, 140), colour::kCyan, 3);

    // A play button on the left.
    const QPointF play(50, 59.5);
    // The light centre is up and left of the ball's middle.
    QRadialGradient ball(play + QPointF(-8, -10), 36);
    ball.setColorAt(0, QColor(220, 255, 220));
    ball.setColorAt(0.5, colour::kLightGreen);
    ball.setColorAt(1, QColor(0, 150, 40));
    p.setPen(QPen(QColor(0, 70, 20), 2));
    p.setBrush(ball);
    p.drawEllipse(play, 28, 28);
    // The corners average to (-0.67, 0) from play, so the triangle sits almost centred on the
    // ball.
    QPainterPath triangle;
    triangle.moveTo(play + QPointF(-9, -15));
    triangle.lineTo(play + QPointF(16, 0));
    triangle.lineTo(play + QPointF(-9, 15));
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0, 80, 20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour::kWhite);
    p.drawPath(triangle);

    const QBrush gold = shine(20, 96, colour::kYellow, colour::kOrange);
    // The two words are stacked right of the ball, in the boxes y 18-58 and 60-98.
    showText(p, centred(textPath(QStringLiteral("Los"), 40), QRectF(84, 18, 86, 40)), gold, colour::kNavy, 4);
    showText(p, centred(textPath(QStringLiteral("geht´s"), 36), QRectF(84, 60, 86, 38)), gold, colour::kNavy, 4);
    sparkle(p, QPointF(168, 20), 8, colour::kWhite);
    sparkle(p, QPointF(20, 98), 6, colour::kCyan);
    return canvas.finish();
}

QImage panelHeading() {
    // Shown at 132x83, two thirds of its size.
    Canvas canvas({196, 123});
    QPainter& p = canvas.p();
    glow(p, QPointF(98, 40), 80, QColor(0, 60, 230, 170));

    // The 8-tooth gear is centred 32.2 away from the big one, which is less than their outer radii
    // 33 + 14, so it overlaps the lower right and is drawn after it.
    const QPointF centre(98, 40);
    p.setPen(QPen(colour::kNavy, 3));
    p.setBrush(shine(6, 74, colour::kLightBlue, QColor(30, 80, 200)));
    p.drawPath(gear(centre, 33, 25, 10, 10));
    p.setPen(QPen(colour::kNavy, 2));
    p.setBrush(shine(22, 58, colour::kYellow, colour::kOrange));
    p.drawPath(gear(centre + QPointF(28, 16), 14, 10, 4.5, 8));

    // The word fills the strip below the gears, y 80-118.
    showText(p, centred(textPath(QStringLiteral("Optionen"), 38), QRectF(6, 80, 184, 38)),
             shine(84, 116, colour::kCyan, QColor(0, 120, 255)), colour::kNavy, 4, colour::kCyan, 10);
    return canvas.finish();
}

QImage panelClose() {
    Canvas canvas({76, 37});
    QPainter& p = canvas.p();
    glossyButton(p, QRectF(0.5, 0.5, 75, 36), 9, QColor(40, 90, 220), QColor(0, 10, 90), colour::kLightBlue, 2);
    // This left-pointing triangle has its tip at (6,18.5) and its back at x 15, just short of the
    // text box at x 17.
    QPainterPath arrow;
    arrow.moveTo(6, 18.5);
    arrow.lineTo(15, 11);
    arrow.lineTo(15, 26);
    arrow.closeSubpath();
    p.setPen(QPen(colour::kNavy, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour::kYellow);
    p.drawPath(arrow);
    showText(p, centred(textPath(QStringLiteral("Zurück"), 14), QRectF(17, 5, 55, 27)), colour::kWhite, colour::kNavy,
             2.4);
    return canvas.finish();
}

QImage cheatsHeading() {
    Canvas canvas({142, 63});
    QPainter& p = canvas.p();
    glow(p, QPointF(71, 32), 70, QColor(255, 100, 0, 90));
    showText(p, centred(textPath(QStringLiteral("Cheats"), 40, true, true), QRectF(8, 6, 126, 50)),
             shine(10, 54, colour::kYellow, colour::kOrange), QColor(70, 20, 0), 4, colour::kOrange, 12);
    sparkle(p, QPointF(12, 12), 7, colour::kYellow);
    sparkle(p, QPointF(131, 50), 6, colour::kWhite);
    sparkle(p, QPointF(128, 10), 4, colour::kCyan);
    return canvas.finish();
}

QImage cheatsKeyboard() {
    // Shown squeezed to 133x134 next to the cheat list: a screen on which the
    // light blue box appears in the top left corner (the dialog's line points
    // at it), and a keyboard with the key C to press.
    Canvas canvas({555, 510}, {133, 134});
    QPainter& p = canvas.p();
    // The whole 133x134 drawing space is filled black first, so everything after sits on black.
    p.fillRect(QRectF(0, 0, 133, 134), QColor(0, 0, 0));

    const QRectF monitor(1, 1, 90, 58);
    p.setPen(QPen(QColor(30, 30, 40), 0.8));
    p.setBrush(vertical(monitor, QColor(200, 200, 215), QColor(95, 95, 115)));
    p.drawRoundedRect(monitor, 4, 4);
    const QRectF screen(4, 3.5, 84, 50);
    p.setBrush(vertical(screen, QColor(0, 10, 60), QColor(0, 0, 20)));
    p.drawRect(screen);
    // The game's start screen, in miniature.
    p.fillPath(centred(textPath(QStringLiteral("QX Nurvo"), 9, true, true), QRectF(40, 6, 44, 10)), colour::kCyan);
    // The four bars form a 2x2 grid: even i at x 9 and odd i at x 48, with i below 2 in the upper
    // row at y 27 and the rest at y 39.
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(i % 2 == 0 ? 9 : 48, i < 2 ? 27 : 39, 35, 8);
        p.setPen(QPen(colour::kCyan, 0.6));
        p.setBrush(QColor(0, 20, 110));
        p.drawRoundedRect(bar, 3, 3);
    }
    p.fillPath(centred(textPath(QStringLiteral("Los geht´s"), 5), QRectF(30, 17, 32, 7)), colour::kYellow);
    // The box's glow is painted before the box, so the box's own fill stays on top.
    const QRectF box(5.5, 5, 27, 9.5);
    glow(p, box.center(), 18, QColor(255, 140, 0, 150));
    p.setPen(QPen(colour::kWhite, 0.9));
    p.setBrush(colour::kLightBlue);
    p.drawRect(box);
    p.fillPath(centred(textPath(QStringLiteral("qz|"), 7, false), QRectF(7, 5.5, 14, 8.5)), colour::kBlack);

    QPainterPath stand;
    stand.moveTo(40, 59);
    stand.lineTo(52, 59);
    stand.lineTo(55, 66);
    stand.lineTo(37, 66);
    stand.closeSubpath();
    p.setPen(QPen(QColor(30, 30, 40), 0.8));
    p.setBrush(vertical(QRectF(36, 59, 20, 7), QColor(150, 150, 165), QColor(80, 80, 95)));
    p.drawPath(stand);
    p.drawRoundedRect(QRectF(28, 65.5, 36, 3.5), 1.5, 1.5);

    const QRectF board(1, 74, 131, 59);
    p.setBrush(vertical(board, QColor(60, 62, 78), QColor(25, 25, 35)));
    p.setPen(QPen(QColor(110, 110, 130), 0.8));
    p.drawRoundedRect(board, 5, 5);
    const char* rows[] = {"QWERTZU", "ASDFGHJ", "YXCVBNM"};
    p.save();
    // The clip, 2 in from the board's edge, trims keys that run past its right side; the last key
    // of row 2 reaches 14 + 6 * 19.5 + 17.5 = 148.5, beyond the board's edge at 132.
    p.setClipRect(board.adjusted(2, 2, -2, -2));
    for (int row = 0; row < 3; ++row) {
        // Each row starts 5 further right (x 4, 9, 14), and keys are 19.5 apart; row 2, index 2 is
        // skipped and painted later as the pressed key.
        const double left = 4 + row * 5;
        for (int i = 0; i < 7; ++i) {
            const QRectF r(left + i * 19.5, 78 + row * 18.3, 17.5, 16);
            const bool c = row == 2 && i == 2;
            if (!c) key(p, r, QString(QChar(QLatin1Char(rows[row][i]))), false);
        }
    }
    p.restore();
    // The pressed key last, so that its glow lies over its neighbours.
    const QRectF c(4 + 2 * 5 + 2 * 19.5, 78 + 2 * 18.3, 17.5, 16);
    key(p, c.adjusted(-1.5, -1.5, 1.5, 1.5), QStringLiteral("C"), true);

    // From the dialog's "Hier müssen sie die Taste drücken" at the right
    // down to the key.
    QPainterPath arrow;
    // The curve is stroked twice, 5 wide in dark and then 3 wide in orange, which leaves a dark
    // rim 1 wide on each side.
    arrow.moveTo(131, 40);
    arrow.cubicTo(112, 52, 96, 92, 72, 111);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 20, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arrow);
    p.setPen(QPen(colour::kOrange, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arrow);
    QPainterPath head;
    // This triangle caps the curve's end at (72,111), with its tip at (66,116) pointing down and
    // left towards the pressed key.
    head.moveTo(66, 116);
    head.lineTo(70, 103.5);
    head.lineTo(79, 111.5);
    head.closeSubpath();
    p.setPen(QPen(QColor(60, 20, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour::kOrange);
    p.drawPath(head);
    return canvas.finish();
}

QImage infoPicture() {
    // The box shows 97 of its 100 columns: nothing of note in the last three.
    Canvas canvas({100, 90});
    QPainter& p = canvas.p();
    const QRadialGradient back = radial(QPointF(45, 40), 70, QColor(0, 60, 200), QColor(0, 0, 30));
    p.fillRect(QRectF(0, 0, 100, 90), back);
    // This draws six wedges, one for every other 30-degree sector: i = 0, 2, ..., 10 covers i*30
    // to (i+1)*30 degrees. A length of 120 passes every corner of the picture, since the farthest
    // corner, (100,90), is about 79 away.
    for (int i = 0; i < 12; i += 2) {
        QPainterPath ray;
        ray.moveTo(44, 34);
        for (int k : {0, 1}) {
            const double a = (i + k) * 30 * kDegree;
            ray.lineTo(44 + 120 * std::cos(a), 34 + 120 * std::sin(a));
        }
        p.fillPath(ray, QColor(80, 160, 255, 35));
    }

    // A show microphone.
    QPainterPath handle;
    handle.moveTo(38, 52);
    handle.lineTo(50, 52);
    handle.lineTo(47, 84);
    handle.lineTo(41, 84);
    handle.closeSubpath();
    QLinearGradient metal(38, 0, 50, 0);
    metal.setColorAt(0, QColor(60, 60, 70));
    metal.setColorAt(0.4, QColor(200, 200, 215));
    metal.setColorAt(1, QColor(40, 40, 50));
    p.setPen(QPen(QColor(10, 10, 20), 1));
    p.setBrush(metal);
    p.drawPath(handle);
    p.setBrush(colour::kCyan);
    // The collar is drawn after the handle, so it covers the seam at the handle's top, y 52.
    p.drawRect(QRectF(37, 51, 14, 5));
    QRadialGradient head(QPointF(39, 26), 20);
    head.setColorAt(0, QColor(240, 240, 255));
    head.setColorAt(0.6, QColor(150, 155, 175));
    head.setColorAt(1, QColor(60, 60, 75));
    p.setBrush(head);
    p.drawEllipse(QPointF(44, 36), 14, 17);
    p.save();
    QPainterPath clip;
    // Clipping to an ellipse one unit smaller than the head stops the grille lines just inside its
    // outline.
    clip.addEllipse(QPointF(44, 36), 13, 16);
    p.setClipPath(clip);
    p.setPen(QPen(QColor(60, 60, 80, 160), 0.8));
    for (double x = 30; x < 60; x += 3.5) p.drawLine(QPointF(x, 18), QPointF(x, 54));
    for (double y = 20; y < 54; y += 3.5) p.drawLine(QPointF(28, y), QPointF(60, y));
    p.restore();

    // A speech bubble with the question.
    const QPainterPath bubble =
        speechBubble(QPointF(76, 21), 16, 14, QPointF(64, 28), QPointF(58, 40), QPointF(71, 33));
    p.setPen(QPen(colour::kNavy, 1.5));
    p.setBrush(colour::kWhite);
    p.drawPath(bubble);
    // The text box is centred on (76,21), the middle of the bubble.
    p.fillPath(centred(textPath(QStringLiteral("?"), 22), QRectF(66, 9, 20, 24)), colour::kBlue);

    sparkle(p, QPointF(16, 16), 6, colour::kYellow);
    sparkle(p, QPointF(18, 66), 4, colour::kCyan);
    sparkle(p, QPointF(76, 64), 5, colour::kWhite);
    p.setPen(QPen(colour::kCyan, 1.5));
    p.setBrush(Qt::NoBrush);
    // The frame ends at x 95.5, inside the 97 columns that are shown.
    p.drawRoundedRect(QRectF(1, 1, 94.5, 87.5), 5, 5);
    return canvas.finish();
}

}  // namespace qx::assets::gen
