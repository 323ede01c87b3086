// Starts the game as main() does (app/startup.h) on whatever platform Qt is
// given, and plays it from the intro to the end screen through the runtime's
// input, as a player would with the mouse: "Los geht´s" as soon as it shows,
// then the game window's close box. It prints a line with the form's name as
// each of the three windows is exposed and the line "ended" when the end
// screen has ended the game, and ends as main() does, with the game's own
// exit code; a road that stalls for 30 s ends it with 1.
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <iterator>

#include "app/startup.h"
#include "game/qxnurvo.h"
#include "platform/qt/form_window.h"
#include "screens/ende.h"
#include "screens/start.h"

namespace {

constexpr int kStepMs = 20;
constexpr int kStallMs = 30000;

// Says so if the process is torn down on its way out, which the game's end
// never does.
struct TornDown {
    ~TornDown() { std::printf("torn down\n"); }
} tornDown;

void stop(const char* why) {
    std::fprintf(stderr, "qx_play_to_end: %s\n", why);
    QCoreApplication::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    qx::app::Game game(argc, argv);
    qx::Runtime& runtime = game.runtime();
    // The windows in the order the player meets them, each with the name it is reported by.
    struct Stop {
        const char* name;
        qx::Form* (*loaded)(qx::Runtime&);
    };
    const Stop road[] = {
        {"Start", [](qx::Runtime& r) -> qx::Form* { return r.loaded<qx::Start>(); }},
        {"QXNurvo", [](qx::Runtime& r) -> qx::Form* { return r.loaded<qx::QXNurvo>(); }},
        {"Ende", [](qx::Runtime& r) -> qx::Form* { return r.loaded<qx::Ende>(); }},
    };
    std::size_t reached = 0;
    bool clickedStart = false;
    auto exposed = [&](const Stop& stop) -> qx::Form* {
        qx::Form* f = stop.loaded(runtime);
        qx::qt::FormWindow* w = f ? game.view().window(*f) : nullptr;
        return w && w->windowHandle() && w->windowHandle()->isExposed() ? f : nullptr;
    };
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (reached < std::size(road))
            if (qx::Form* f = exposed(road[reached])) {
                std::printf("exposed: %s\n", f->name().c_str());
                std::fflush(stdout);
                ++reached;
                if (f == runtime.loaded<qx::QXNurvo>() && !runtime.close(*f))
                    stop("the close box of the game window did nothing");
            }
        auto* intro = runtime.loaded<qx::Start>();
        if (reached == 1 && !clickedStart && intro && intro->Image2.reallyVisible()) {
            clickedStart = true;
            if (!runtime.click(intro->Image2)) stop("a click on \"Los geht´s\" did not reach it");
        }
    });
    step.start(kStepMs);
    QTimer::singleShot(kStallMs, [] { stop("the game did not reach its end within 30 s"); });
    game.start(qx::catalog::Source::builtIn());
    const int code = game.exec();
    // The moment the end screen has ended the game; the process must be gone
    // right after.
    std::printf("ended\n");
    if (code == 0 && reached < std::size(road)) {
        std::fprintf(stderr, "qx_play_to_end: the game ended before the window of %s was exposed\n", road[reached].name);
        qx::app::endProcess(1);
    }
    qx::app::endProcess(code);
}
