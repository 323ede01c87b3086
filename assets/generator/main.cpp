// Draws every picture and synthesises both sounds of the game, and writes them
// under OUTPUT_DIR with their resource names, and the desktop icons under
// OUTPUT_DIR/icons:
//
//   qx_asset_generator OUTPUT_DIR
//
// The files in assets/ are this program's output; run it again after changing
// a picture and commit what it writes.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <vector>

#include "assets/generator/draw.h"
#include "assets/generator/formats.h"
#include "assets/generator/pictures.h"
#include "assets/generator/sounds.h"
#include "assets/names.h"
#include "platform/qt/liberation_sans.h"

namespace {

using namespace qx::assets;
using namespace qx::assets::gen;

struct Output {
    QString name;
    std::function<QByteArray()> make;
};

std::vector<Output> outputs() {
    std::vector<Output> all = {
        {kIntroBackground, [] { return bmp24(introBackground()); }},
        {kIntroStart, [] { return bmp24(introStart()); }},
        {kHeader, [] { return bmp24(header()); }},
        {kBanner, [] { return bmp24(banner()); }},
        {kInfoIcon, [] { return ico({infoIcon(32), infoIcon(16)}); }},
        {kInfoPicture, [] { return bmp24(infoPicture()); }},
        {kRulesIcon, [] { return ico({rulesIcon(32), rulesIcon(16)}); }},
        {kCheatsKeyboard, [] { return bmp24(cheatsKeyboard()); }},
        {kCheatsHeading, [] { return bmp24(cheatsHeading()); }},
        {kGameIcon, [] { return ico({gameIcon(32)}); }},
        {kGameStart, [] { return bmp24(gameStart()); }},
        {kRulesSmall, [] { return ico({rulesSmall(32), rulesSmall(16)}); }},
        {kPanelHeading, [] { return bmp24(panelHeading()); }},
        {kPanelClose, [] { return bmp24(panelClose()); }},
        {kWinBanner, [] { return bmp24(winBanner()); }},
        {kWinTrophy, [] { return bmp24(winTrophy()); }},
        {kLost, [] { return bmp24(lost()); }},
        {kKicker, [] { return bmp24(kicker()); }},
        {kCartoon, [] { return bmp24(cartoon()); }},
        {kCartoonFrame, [] { return bmp24(cartoonFrame()); }},
        {kPointer, [] { return cur(pointer(), QPoint(12, 1)); }},
        {kIntroSound, [] { return wav8(introSound(), kIntroRate); }},
        {kWinSound, [] { return wav8(winSound(), kWinRate); }},
    };
    for (int i = 0; i < 3; ++i) {
        all.push_back({kIntroRight[i], [i] { return bmp8(introRight(i)); }});
        all.push_back({kIntroLeft[i], [i] { return bmp8(introLeft(i)); }});
    }
    for (int i = 0; i < 4; ++i) {
        all.push_back({kWinAnimation[i], [i] { return bmp8(winFrame(i)); }});
        all.push_back({kCartoonSmall[i], [i] { return bmp24(cartoonSmall(i)); }});
    }
    // Not built in: these are installed for the desktop's menus.
    for (int size : kDesktopIconSizes)
        all.push_back({QStringLiteral("icons/qxnurvo-%1.png").arg(size), [size] { return png(desktopIcon(size)); }});
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qx_asset_generator OUTPUT_DIR\n");
        return 2;
    }
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qx::qt::useLiberationSans2();
    QGuiApplication app(argc, argv);

    // Another font than the one the pictures were drawn with would change
    // every picture with text in it.
    const QString family = QFontInfo(liberationSans(20)).family();
    if (family != QStringLiteral("Liberation Sans")) {
        std::fprintf(stderr, "qx_asset_generator: the font Liberation Sans is missing (\"%s\" stands in for it); "
                             "install the Debian package fonts-liberation2\n", qPrintable(family));
        return 1;
    }

    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Output& o : outputs()) {
        const QString path = root.filePath(o.name);
        if (!QDir().mkpath(QFileInfo(path).path())) {
            std::fprintf(stderr, "qx_asset_generator: cannot create the folder of %s\n", qPrintable(path));
            return 1;
        }
        QFile file(path);
        const QByteArray bytes = o.make();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "qx_asset_generator: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
