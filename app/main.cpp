// QX Nurvo - Die Kwelda Show
#include <QApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "app/forms.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_view.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// A game's console stays quiet: Qt's notices about the desktop it runs on
// are shown only when QX_VERBOSE is set.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg || std::getenv("QX_VERBOSE")) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        std::fflush(stderr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!haveDisplay()) {
        std::fputs("QX Nurvo needs a display, and none is set (neither DISPLAY nor WAYLAND_DISPLAY); "
                   "to play on a virtual screen, run: xvfb-run -a ./qx run\n",
                   stderr);
        return 1;
    }
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX Nurvo"));
    // The program ends only through the end screen, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    qx::qt::QtClock clock;
    qx::qt::QtMessageBox messageBox;
    qx::TwisterRandom random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    qx::qt::QtSoundPlayer sound;
    qx::Runtime runtime({clock, messageBox, random, sound});
    qx::registerForms(runtime);
    qx::qt::QtView view(runtime);

    runtime.form("Start").show();
    return QApplication::exec();
}
