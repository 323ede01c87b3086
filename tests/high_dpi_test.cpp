// On a screen with twice the pixel density, the windows are twice as large in
// device pixels, and what is drawn in them is drawn at that density.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "assets/names.h"
#include "game/qxnurvo.h"
#include "platform/qt/form_window.h"
#include "platform/qt/liberation_sans.h"
#include "platform/qt/qt_view.h"
#include "support/stage.h"

namespace qx::test {
namespace {

TEST(HighDpi, WindowsAreTwiceAsLargeAndDrawnAtTheScreensDensity) {
    Stage stage;
    qt::QtView view(stage.runtime, assets::kPointer);
    auto& game = stage.show<QXNurvo>();
    stage.runtime.click(game.Image4);  // the option panel, with its thin red border
    stage.clock.advance(400);
    const QPixmap shot = view.window(game)->grab();
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    const QImage image = shot.toImage();
    EXPECT_EQ(image.size(), QSize(1116, 982));
    image.save(QDir::current().filePath("high-dpi-option-panel.png"));
    // The panel's top border, one pixel at normal density, is two device pixels thick.
    const QColor red(255, 0, 0);
    const int x = 2 * (104 + 100);
    int thickness = 0;
    for (int y = 2 * 184 - 2; y < 2 * 184 + 6; ++y)
        if (image.pixelColor(x, y) == red) ++thickness;
    EXPECT_EQ(thickness, 2);
    // Captions are drawn at the full density: the word "Infos" has edge pixels
    // between its colour and the black, which a doubled low-density picture would
    // only repeat in pairs.
    const QRect infos(2 * (104 + 40), 2 * (184 + 136), 2 * 89, 2 * 41);
    int oddEdges = 0;
    for (int y = infos.top(); y < infos.bottom(); y += 2)
        for (int x2 = infos.left(); x2 + 1 < infos.right(); x2 += 2)
            if (image.pixelColor(x2, y) != image.pixelColor(x2 + 1, y)) ++oddEdges;
    EXPECT_GT(oddEdges, 10);
}

}  // namespace
}  // namespace qx::test

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    qx::qt::useLiberationSans2();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
