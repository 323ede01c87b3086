#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "catalog/source.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_view.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace qx::app {

// Whether a display to show the game on is set (DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM).
bool haveDisplay();
// Keeps the console quiet: Qt's notices about the desktop it runs on are
// shown only when QX_VERBOSE is set.
void quietQtMessages();
// Under a German locale, Qt's own German translation (Debian's
// qt6-translations-l10n), so that the file dialog and the buttons of the
// message boxes speak German like the game; the game's own texts are German
// anyway. False if the locale is another or the translation is missing.
bool loadQtTranslation(QTranslator& translator, const QLocale& locale = QLocale::system());
// Ends the process with `status` at once, as the game ends when its last
// window goes: nothing is torn down, since tearing down the sound system, the
// accessibility bus and the display connection one by one can keep a process
// alive for more than a second after the player saw it end. Under the
// sanitizers the leak check that the normal exit would run runs first.
[[noreturn]] void endProcess(int status);

// The program as main() starts it, in the order it is set up: a quiet
// console, the Qt application, the services (precise Qt timers, the message
// box, the random source seeded from the time of day, the sound player), the
// runtime, and the view that draws its forms. The six forms come with start(),
// once the questions are known: the second program asks for its file only
// when the Qt application stands.
//
// The benchmark tools start the game through this same class. They may hand
// in a clock of their own to drive the timers; main() never does.
class Game {
public:
    Game(int& argc, char** argv, Clock* clock = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Runtime& runtime() { return runtime_; }
    qt::QtView& view() { return view_; }

    // Makes the six forms known, the game form asking `questions`, and shows
    // the intro, as the program begins. `questions` must outlive exec().
    void start(const catalog::Source& questions);
    // Runs until the end screen ends the program.
    int exec();

private:
    // What is settled before the Qt application exists: Qt's own messages
    // quietened and the one Liberation Sans chosen.
    struct BeforeQt {
        BeforeQt();
    };

    BeforeQt beforeQt_;
    qt::Application application_;
    QTranslator qtTranslation_;
    qt::QtClock qtClock_;
    qt::QtMessageBox messageBox_;
    TwisterRandom random_;
    qt::QtSoundPlayer sound_;
    Runtime runtime_;
    qt::QtView view_;
};

}  // namespace qx::app
