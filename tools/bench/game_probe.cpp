// Measures the game started the way main() starts it (app/startup.h), with
// its resources, its sound player and its view, on the platform Qt is given.
// Each mode prints "name value..." lines for qx_bench and ends.
//
//   qx_bench_game first-paint                      painted_ns, peak_kib, qt_version
//   qx_bench_game memory intro|win                 peak_kib on that screen
//   qx_bench_game idle intro|question|win|panel MS cpu_ns, wall_ns, ticks, xserver_cpu_ns
//   qx_bench_game timing SECONDS                   lateness and drift of the game's timers
//
// Apart from first-paint, the game's timers run on a BenchClock: the probe
// fast-forwards to the screen it measures, painting every step, and then
// hands the timers to the game's precise Qt clock.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup.h"
#include "catalog/source.h"
#include "game/qxnurvo.h"
#include "screens/start.h"
#include "tools/bench/bench_clock.h"
#include "tools/bench/first_paint.h"
#include "tools/bench/measure.h"

namespace {

using namespace qx;
using bench::BenchClock;
using bench::monotonicNs;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "qx_bench_game: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(3);
}

void print(const char* name, long long value) { std::printf("%s %lld\n", name, value); }

// Delivers what is pending, the paints of the last changes included.
void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// Closes each message box as soon as it is shown, like a player in a hurry.
class MessageBoxCloser : public QObject {
public:
    MessageBoxCloser() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(receiver)) QTimer::singleShot(0, box, &QDialog::accept);
        return false;
    }
};

// The game on a BenchClock, and the moves that take it to a screen.
class Play {
public:
    Play(int& argc, char** argv) : game_(argc, argv, &clock_) {}

    Runtime& runtime() { return game_.runtime(); }
    BenchClock& clock() { return clock_; }
    int exec() { return game_.exec(); }

    // Virtual time in steps of 100 ms, each step painted.
    void forward(int ms) {
        for (int t = 0; t < ms; t += 100) {
            clock_.advance(std::min(100, ms - t));
            pump();
        }
    }
    void click(Control& c) {
        if (!runtime().click(c)) fail("a click on " + c.form().name() + "." + c.name() + " did not reach it");
        if (!clock_.live()) pump();
    }

    // The intro with its title sequence over: the pictures animate.
    void intro() {
        game_.start(catalog::Source::builtIn());
        pump();
        forward(6500);
        if (!runtime().loaded<Start>()) fail("the intro did not open");
    }
    QXNurvo& gameForm() {
        intro();
        click(runtime().loaded<Start>()->Image2);
        auto* g = runtime().loaded<QXNurvo>();
        if (!g || !g->visible()) fail("the game form did not open");
        return *g;
    }
    void typeCheat(QXNurvo& g, const char* code) {
        if (!runtime().pressKey(g, keys::kC) || !runtime().type(g.Text11, code)) fail(std::string("could not type ") + code);
        if (!clock_.live()) pump();
    }
    // From the start screen: Los geht´s, and the question once its intro frame is over.
    void firstQuestion(QXNurvo& g) {
        click(g.Image1);
        forward(2400);
        if (!g.Commanda.enabled() || !g.Timer5.enabled()) fail("the first question did not come up");
    }
    // Fifteen right answers, each verdict box closed at once.
    void win(QXNurvo& g) {
        MessageBoxCloser closer;
        firstQuestion(g);
        CommandButton* answers[] = {&g.Commanda, &g.Commandb, &g.Commandc, &g.Commandd};
        for (int level = 0; level < 15; ++level) {
            click(*answers[g.questions().question(g.Text4.number()).right - 'A']);
            if (level == 14) break;
            click(g.Command2.visible() ? g.Command2 : g.Command5);
            forward(2400);
        }
        if (g.Text3.number() != 15 || !g.Timer2.enabled()) fail("the game was not won");
    }

private:
    BenchClock clock_;  // outlives the game, whose timers it holds
    app::Game game_;
};

int firstPaint(int argc, char** argv) {
    app::Game game(argc, argv);
    bench::FirstPaint painted([] {
        print("painted_ns", monotonicNs());
        print("peak_kib", bench::peakResidentKiB());
        std::printf("qt_version %s\n", qVersion());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    game.start(catalog::Source::builtIn());
    return game.exec();
}

int memory(int argc, char** argv, const std::string& screen) {
    Play p(argc, argv);
    if (screen == "intro") {
        p.intro();
        p.forward(1200);  // both picture animations twice round
    } else if (screen == "win") {
        QXNurvo& g = p.gameForm();
        p.win(g);
        p.forward(1600);  // the trophy animation twice round
    } else {
        fail("no screen " + screen);
    }
    print("peak_kib", bench::peakResidentKiB());
    return 0;
}

int idle(int argc, char** argv, const std::string& screen, int ms) {
    Play p(argc, argv);
    if (screen == "intro") {
        p.intro();
    } else if (screen == "question") {
        QXNurvo& g = p.gameForm();
        p.typeCheat(g, "qzwobble");
        p.firstQuestion(g);
        if (!g.Timer6.enabled()) fail("the wobble is off");
    } else if (screen == "win") {
        p.win(p.gameForm());
    } else if (screen == "panel") {
        QXNurvo& g = p.gameForm();
        p.click(g.Image4);
        if (!g.Frame2.visible() || !g.Timer3.enabled()) fail("the option panel did not open");
    } else {
        fail("no screen " + screen);
    }
    // Every handler run of a timer counts, to show that the screen did animate.
    long long ticks = 0;
    for (Form* f : p.runtime().loadedForms())
        for (Control* c : f->allControls())
            if (auto* timer = dynamic_cast<Timer*>(c))
                timer->onTimer = [handler = timer->onTimer, &ticks] {
                    ++ticks;
                    if (handler) handler();
                };
    const char* xserver = std::getenv("QX_BENCH_XSERVER_PID");
    const pid_t xpid = xserver ? static_cast<pid_t>(std::atoi(xserver)) : 0;
    std::int64_t cpu0 = 0, wall0 = 0, x0 = 0;
    p.clock().goLive();
    // A moment to settle, then the measured span.
    QTimer::singleShot(std::min(ms, 1000), [&] {
        ticks = 0;
        cpu0 = bench::processCpuNs();
        x0 = xpid ? bench::cpuNsOf(xpid) : 0;
        wall0 = monotonicNs();
        QTimer::singleShot(ms, Qt::PreciseTimer, [&] {
            print("cpu_ns", bench::processCpuNs() - cpu0);
            print("wall_ns", monotonicNs() - wall0);
            print("ticks", ticks);
            if (xpid) print("xserver_cpu_ns", bench::cpuNsOf(xpid) - x0);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    return p.exec();
}

// The ticks of one timer from the moment it was armed.
struct Series {
    int intervalMs = 0;
    std::int64_t armedNs = 0;
    std::vector<std::int64_t> ticks;

    std::vector<double> latenessMs() const {
        std::vector<double> out;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            out.push_back(static_cast<double>(ticks[k] - armedNs - static_cast<std::int64_t>(k + 1) * intervalMs * 1'000'000) / 1e6);
        return out;
    }
    double lastTickS() const { return ticks.empty() ? 0 : static_cast<double>(ticks.back() - armedNs) / 1e9; }
};

// Median, 99th percentile, worst and count of the lateness in ms.
void printLateness(const char* name, const std::vector<double>& ms) {
    std::printf("%s %.4f %.4f %.4f %zu\n", name, bench::median(ms), bench::percentile(ms, 0.99),
                ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()), ms.size());
}

// The countdown and the wobble on the game's Qt clock for the given time,
// each beside a bare precise QTimer of its interval. When a countdown runs
// out, the player starts a fresh game half a second later, so countdown after
// countdown is timed while the wobble goes on.
int timing(int argc, char** argv, int seconds) {
    Play p(argc, argv);
    QXNurvo& g = p.gameForm();
    p.firstQuestion(g);

    std::vector<Series> countdowns;
    Series wobble, bare100{100, 0, {}}, bare1000{1000, 0, {}};
    const std::size_t wobbleTicks = static_cast<std::size_t>(seconds) * 10;
    const std::size_t secondTicks = static_cast<std::size_t>(seconds);
    p.clock().onArm = [&](Timer& t, int interval, std::int64_t armed) {
        if (&t == &g.Timer5) countdowns.push_back({interval, armed, {}});
        if (&t == &g.Timer6) wobble = {interval, armed, {}};
    };
    auto finished = [&] {
        return wobble.ticks.size() >= wobbleTicks && bare100.ticks.size() >= wobbleTicks &&
               bare1000.ticks.size() >= secondTicks;
    };
    auto maybeEnd = [&] {
        if (finished()) QCoreApplication::exit(0);
    };
    g.Timer5.onTimer = [&, handler = g.Timer5.onTimer] {
        const std::int64_t now = monotonicNs();
        if (!countdowns.empty()) countdowns.back().ticks.push_back(now);
        handler();
        if (g.Text5.number() != 0)
            QTimer::singleShot(500, [&] {
                p.click(g.Command1);
                p.click(g.Image1);
            });
    };
    g.Timer6.onTimer = [&, handler = g.Timer6.onTimer] {
        const std::int64_t now = monotonicNs();
        if (wobble.ticks.size() < wobbleTicks) wobble.ticks.push_back(now);
        handler();
        maybeEnd();
    };
    QTimer precise100, precise1000;
    for (auto [timer, series, limit] : {std::tuple{&precise100, &bare100, wobbleTicks}, {&precise1000, &bare1000, secondTicks}}) {
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, [&, series, limit] {
            const std::int64_t now = monotonicNs();
            if (series->ticks.size() < limit) series->ticks.push_back(now);
            maybeEnd();
        });
    }

    p.clock().goLive();  // the first countdown starts here
    // The wobble, the bare timers and the countdown each keep their own phase.
    QTimer::singleShot(50, [&] { p.typeCheat(g, "qzwobble"); });
    QTimer::singleShot(25, [&] {
        bare1000.armedNs = monotonicNs();
        precise1000.start(1000);
    });
    QTimer::singleShot(75, [&] {
        bare100.armedNs = monotonicNs();
        precise100.start(100);
    });
    p.exec();

    std::vector<double> countdownLate, lastUnitMs;
    for (const Series& s : countdowns) {
        if (s.ticks.size() > 30) fail("a countdown ran past 30 units");
        const auto late = s.latenessMs();
        countdownLate.insert(countdownLate.end(), late.begin(), late.end());
        if (s.ticks.size() == 30) lastUnitMs.push_back((s.lastTickS() - 30.0) * 1000);
    }
    printLateness("countdown_lateness_ms", countdownLate);
    printLateness("countdown_bare_lateness_ms", bare1000.latenessMs());
    printLateness("wobble_lateness_ms", wobble.latenessMs());
    printLateness("wobble_bare_lateness_ms", bare100.latenessMs());
    std::printf("countdown_last_unit_offset_ms");
    for (double v : lastUnitMs) std::printf(" %.4f", v);
    std::printf("\n");
    std::printf("wobble_last_tick_s %zu %.6f\n", wobble.ticks.size(), wobble.lastTickS());
    std::printf("wobble_bare_last_tick_s %zu %.6f\n", bare100.ticks.size(), bare100.lastTickS());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string arg = argc > 2 ? argv[2] : "";
    if (mode == "first-paint") return firstPaint(argc, argv);
    if (mode == "memory" && argc == 3) return memory(argc, argv, arg);
    if (mode == "idle" && argc == 4) return idle(argc, argv, arg, std::atoi(argv[3]));
    if (mode == "timing" && argc == 3) return timing(argc, argv, std::atoi(argv[2]));
    std::fputs("usage: qx_bench_game first-paint | memory intro|win | idle intro|question|win|panel MS | timing SECONDS\n",
               stderr);
    return 2;
}
