#include "app/startup.h"

#include <QDateTime>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "app/forms.h"
#include "assets/names.h"
#include "platform/qt/liberation_sans.h"
#include "screens/start.h"

namespace qx::app {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg || std::getenv("QX_VERBOSE")) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        std::fflush(stderr);
    }
}

}  // namespace

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

void quietQtMessages() { qInstallMessageHandler(quietMessages); }

void endProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef __SANITIZE_ADDRESS__
    // Reports what is lost, and exits with LeakSanitizer's code if anything is.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

bool loadQtTranslation(QTranslator& translator, const QLocale& locale) {
    return locale.language() == QLocale::German &&
           translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&translator);
}

Game::BeforeQt::BeforeQt() {
    quietQtMessages();
    qt::useLiberationSans2();
    // The game draws every window with the raster engine. On Wayland, Qt would
    // still load a GL driver through EGL for windows that never use it, which
    // costs start-up time and leaves the driver's own allocations behind at
    // exit; a name that matches no buffer integration keeps it to shared
    // memory, as it draws anyway.
    if (qEnvironmentVariableIsEmpty("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
}

Game::Game(int& argc, char** argv, Clock* clock)
    : application_(argc, argv),
      random_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())),
      runtime_({clock ? *clock : qtClock_, messageBox_, random_, sound_}),
      view_(runtime_, assets::kPointer) {
    messageBox_.setRuntime(runtime_);
    QApplication::setApplicationName(QStringLiteral("QX Nurvo"));
    // On Wayland the desktop finds the windows' icon and name in the desktop
    // entry that this names; the program's file name would match none.
    QGuiApplication::setDesktopFileName(QStringLiteral(QX_APP_ID));
    // The program ends only through the end screen, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    loadQtTranslation(qtTranslation_);
}

void Game::start(const catalog::Source& questions) {
    registerForms(runtime_, questions);
    runtime_.form<Start>().show();
}

int Game::exec() { return QApplication::exec(); }

}  // namespace qx::app
