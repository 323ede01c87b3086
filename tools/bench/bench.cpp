// The performance benchmark of the game: starts the measuring programs beside
// it, one at a time, prints one table and writes it with its method to a
// Markdown file.
//
//   qx_bench [--quick] [--out FILE] [--platform xvfb|offscreen]
//            [--runs N] [--idle-ms MS] [--timing-seconds S]
//
// --platform xvfb (the default) starts a private Xvfb server and runs every
// window on Qt's xcb platform against it, so that windows are mapped, exposed
// and painted as on a desktop. --quick makes every count tiny: for checking
// that the suite runs, not for its figures.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bench/measure.h"

// The process environment, copied (with some entries dropped) into the children's environment and
// passed whole to Xvfb.
extern char** environ;

namespace {

using qx::bench::median;
using qx::bench::monotonicNs;

// Run settings parsed by main; --quick overwrites every count below with a tiny one.
struct Options {
    bool quick = false;
    std::string out;
    std::string platform = "xvfb";
    int runs = 9;                 // start-up runs of each program
    int repeats = 3;              // runs of each memory and idle figure
    // Length of each idle measurement, handed to the game program; the spawn timeout grows with
    // it.
    int idleMs = 10'000;
    // Length of the single timing run in seconds; also sets the expected wobble tick count (ten
    // per second).
    int timingSeconds = 600;
    // How long each headless run plays, in ms, handed to the headless program.
    int headlessMs = 2'000;
    int headlessRuns = 5;
};

// What a measuring program printed: each line is a name and its values.
struct Output {
    // True only when the child exited normally with status 0 before its timeout.
    bool ok = false;
    // Monotonic time read just before posix_spawn; startUp subtracts it from the child's reported
    // painted_ns.
    std::int64_t spawnedNs = 0;
    // Keyed by a line's first word, with the remaining words as values; a name printed on several
    // lines collects all their values in one vector.
    std::map<std::string, std::vector<std::string>> lines;

    // Gives NaN when the name is missing or has no value at index i, so a lost figure prints as a
    // dash instead of zero; a value atof cannot read becomes 0.
    double number(const std::string& name, std::size_t i = 0) const {
        auto it = lines.find(name);
        if (it == lines.end() || it->second.size() <= i) return std::nan("");
        return std::atof(it->second[i].c_str());
    }
    // Every value of a name in order, or an empty vector when the name was never printed.
    std::vector<double> numbers(const std::string& name) const {
        std::vector<double> out;
        if (auto it = lines.find(name); it != lines.end())
            for (const std::string& v : it->second) out.push_back(std::atof(v.c_str()));
        return out;
    }
    // The first value as text, or an empty string when there is none.
    std::string text(const std::string& name) const {
        auto it = lines.find(name);
        return it == lines.end() || it->second.empty() ? "" : it->second[0];
    }
};

// Runs each measuring program in turn, turns its output into table rows and writes the report;
// run() fixes the order, and startUp must come before memory because memory reuses the minimal
// window's peak.
class Bench {
public:
    explicit Bench(Options o);
    ~Bench();
    int run();

private:
    // Starts one measuring program with env_, collects its stdout until it closes or the timeout
    // passes, and parses it into an Output.
    Output spawn(const std::vector<std::string>& args, int timeoutS);
    bool startXvfb();
    void startUp();
    void memory();
    void idle();
    void headless();
    void timing();
    void addRow(std::string measure, std::string game, std::string reference, std::string target, std::string verdict);
    std::string table() const;
    void writeDoc() const;
    void progress(const std::string& what) const {
        std::fprintf(stderr, "qx bench: %s\n", what.c_str());
        std::fflush(stderr);
    }

    // Settings from the command line, moved in by the constructor.
    Options o_;
    std::string dir_;  // where the measuring programs are
    // The environment for every measuring program: the bench's own, minus the display settings,
    // plus whatever the constructor and startXvfb or run add.
    std::vector<std::string> env_;
    std::string runtimeDir_;  // made for this run, removed after it
    // The Xvfb process, or 0 when none was started; the destructor stops it.
    pid_t xvfb_ = 0;
    std::string qtVersion_;
    // Set by spawn on any failed or timed-out child; run then exits with 1.
    bool failed_ = false;
    // Median peak of the minimal window in MiB, set by startUp; it stays NaN when startUp measured
    // nothing, and memory then reports not measured.
    double minimalPeakMiB_ = std::nan("");
    struct Row {
        std::string measure, game, reference, target, verdict;
    };
    // Table rows, in the order the measuring methods added them.
    std::vector<Row> rows_;
};

// NaN prints as a dash, so a missing figure shows as "–"; otherwise printf rounding, for example
// 3.14159 with 2 decimals gives "3.14".
std::string fixed(double v, int decimals) {
    if (std::isnan(v)) return "–";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Rounds, then puts a comma before each digit whose count of following digits is a multiple of
// three: 12345.6 becomes "12346", and at i = 2 (5 − 2) % 3 = 0, giving "12,346".
std::string grouped(double v) {
    std::string digits = fixed(std::round(v), 0), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "median (min–max)"
std::string spread(const std::vector<double>& v, int decimals, const std::string& unit) {
    // Nothing measured prints as a single dash; a single value prints without the bracketed range.
    if (v.empty()) return "–";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::string s = fixed(median(v), decimals) + unit;
    if (v.size() > 1) s += " (" + fixed(*lo, decimals) + "–" + fixed(*hi, decimals) + ")";
    return s;
}

// "not measured" takes precedence over the result, so a comparison made against a NaN figure never
// shows as missed.
std::string verdict(bool measured, bool met) { return !measured ? "not measured" : met ? "met" : "**missed**"; }

// Directory of the running executable, where the measuring programs are expected; "." when
// /proc/self/exe cannot be read.
std::string ownDirectory() {
    char path[4096];
    // readlink does not terminate the string, so one byte is kept free for the terminator written
    // below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = 0;
    std::string p(path);
    return p.substr(0, p.rfind('/'));
}

// Copies the environment without DISPLAY, QT_QPA_PLATFORM and WAYLAND_DISPLAY, so the children see
// only the platform the bench sets up and never the desktop's; rfind(prefix, 0) == 0 is a prefix
// test.
Bench::Bench(Options o) : o_(std::move(o)), dir_(ownDirectory()) {
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env_.push_back(v);
    }
    // Qt wants a private runtime directory; a desktop session has one.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; if it
        // fails, no runtime directory is added.
        char dir[] = "/tmp/qx-bench-XXXXXX";
        if (mkdtemp(dir)) {
            runtimeDir_ = dir;
            env_.push_back("XDG_RUNTIME_DIR=" + runtimeDir_);
        }
    }
}

// Stops the private X server and waits for it so it is reaped, then deletes the runtime directory
// made for this run.
Bench::~Bench() {
    if (xvfb_ > 0) {
        kill(xvfb_, SIGTERM);
        waitpid(xvfb_, nullptr, 0);
    }
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_);
}

// The child's stdout goes to the pipe while its stderr is shared with the bench, so progress
// messages from both interleave on the terminal.
Output Bench::spawn(const std::vector<std::string>& args, int timeoutS) {
    Output out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child closes both original pipe ends after the dup2, keeping only its stdout as a
    // writer.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    out.spawnedNs = monotonicNs();
    // posix_spawn does not search PATH, so args[0] must be a full path; callers build it from
    // dir_.
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that read returns 0 once the child and anything holding
    // its stdout have exited.
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        progress("cannot start " + args[0] + ": " + std::strerror(err));
        return out;
    }
    std::string text;
    // Example: a 60 s timeout puts the deadline 60,000,000,000 ns after spawnedNs.
    const std::int64_t deadline = out.spawnedNs + static_cast<std::int64_t>(timeoutS) * 1'000'000'000;
    bool timedOut = false;
    for (;;) {
        const std::int64_t left = deadline - monotonicNs();
        // When the deadline passes, the child is killed; the output read so far is still parsed
        // below.
        if (left <= 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most one second per poll, and one ms longer than the time left so that less
        // than a millisecond left never becomes a zero timeout that spins; a timeout or an
        // interrupted poll just loops to check the deadline again.
        if (poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left / 1'000'000 + 1, 1000))) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        // End of file (the child closed its stdout) or a read error ends collection.
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child in every case, including after SIGKILL, so no zombie is left.
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    std::string line;
    // Example: the line "peak_kib 51200" becomes lines["peak_kib"] = {"51200"}; blank lines are
    // skipped.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, value;
        if (!(words >> name)) continue;
        auto& values = out.lines[name];
        while (words >> value) values.push_back(value);
    }
    out.ok = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!out.ok) {
        std::string command;
        for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
        progress(command + (timedOut ? ": no result within " + std::to_string(timeoutS) + " s" : ": failed"));
        failed_ = true;
    }
    return out;
}

// Starts Xvfb with -displayfd, which makes it choose a free display and write that number, then a
// newline, to the given descriptor; the write end stays open in the child for that.
bool Bench::startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Xvfb's messages are thrown away so they do not mix with the bench's progress output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for Xvfb, and Xvfb gets the unfiltered parent environment instead
    // of env_.
    const int err = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        progress("cannot start Xvfb (apt-get install xvfb), or run with --platform offscreen");
        return false;
    }
    // Recorded before the display is read, so the destructor stops the server even when it never
    // reports one.
    xvfb_ = pid;
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        progress("Xvfb did not report its display");
        return false;
    }
    env_.push_back("DISPLAY=:" + number);
    env_.push_back("QT_QPA_PLATFORM=xcb");
    // Adds DISPLAY, the xcb platform and the server's pid to env_, so every later spawn inherits
    // them.
    env_.push_back("QX_BENCH_XSERVER_PID=" + std::to_string(pid));
    return true;
}

void Bench::addRow(std::string measure, std::string game, std::string reference, std::string target,
                   std::string v) {
    rows_.push_back({std::move(measure), std::move(game), std::move(reference), std::move(target), std::move(v)});
}

// Process start to the first painted frame, the game against the minimal
// window, in turns; the first round warms the file cache and is not counted.
void Bench::startUp() {
    std::vector<double> game, minimal, gamePeak, minimalPeak;
    for (int round = 0; round <= o_.runs; ++round) {
        progress("start-up, round " + std::to_string(round) + " of " + std::to_string(o_.runs));
        for (int turn = 0; turn < 2; ++turn) {
            const bool gameTurn = (turn == 0) == (round % 2 == 0);
            const Output r = gameTurn ? spawn({dir_ + "/qx_bench_game", "first-paint"}, 60)
                                      : spawn({dir_ + "/qx_bench_minimal"}, 60);
            // Failed runs are left out of the figures and need not be compensated, since spawn
            // already marked the bench as failed.
            if (!r.ok || round == 0) continue;
            // Example: spawned at 1,000,000,000 ns and painted at 1,180,000,000 ns gives 180.0 ms.
            const double ms = (r.number("painted_ns") - static_cast<double>(r.spawnedNs)) / 1e6;
            (gameTurn ? game : minimal).push_back(ms);
            (gameTurn ? gamePeak : minimalPeak).push_back(r.number("peak_kib") / 1024);
            if (gameTurn) qtVersion_ = r.text("qt_version");
        }
    }
    const bool measured = !game.empty() && !minimal.empty();
    // Example: medians of 180 ms for the game and 150 ms for the minimal window give 1.20 ×, which
    // meets the 1.5 × target.
    const double ratio = measured ? median(game) / median(minimal) : std::nan("");
    addRow("Start-up to the first painted frame", spread(game, 1, " ms") + "; " + fixed(ratio, 2) + " ×",
           "minimal window: " + spread(minimal, 1, " ms"), "≤ 1.5 × the minimal window", verdict(measured, ratio <= 1.5));
    // Kept for memory(), which compares its peaks against this same figure.
    minimalPeakMiB_ = minimalPeak.empty() ? std::nan("") : median(minimalPeak);
    const bool peaks = !gamePeak.empty() && !minimalPeak.empty();
    addRow("Peak memory at the first frame", spread(gamePeak, 1, " MiB") + "; +" + fixed(median(gamePeak) - minimalPeakMiB_, 1) + " MiB",
           "minimal window: " + spread(minimalPeak, 1, " MiB"), "≤ minimal window + 25 MiB",
           verdict(peaks, median(gamePeak) - minimalPeakMiB_ <= 25));
}

// Peak memory of the game on two screens, compared with the minimal window's peak from startUp.
void Bench::memory() {
    for (const auto& [screen, label] : {std::pair{"intro", "Peak memory on the intro screen"},
                                        {"win", "Peak memory after a whole game, on the win screen"}}) {
        std::vector<double> peak;
        for (int i = 0; i < o_.repeats; ++i) {
            progress(std::string("memory, ") + screen + " screen, run " + std::to_string(i + 1));
            const Output r = spawn({dir_ + "/qx_bench_game", "memory", screen}, 120);
            if (r.ok) peak.push_back(r.number("peak_kib") / 1024);
        }
        const bool measured = !peak.empty() && !std::isnan(minimalPeakMiB_);
        // Example: a median of 80.0 MiB against a 60.0 MiB minimal window gives +20.0 MiB, within
        // the 25 MiB target.
        const double above = measured ? median(peak) - minimalPeakMiB_ : std::nan("");
        addRow(label, spread(peak, 1, " MiB") + "; +" + fixed(above, 1) + " MiB",
               "minimal window: " + fixed(minimalPeakMiB_, 1) + " MiB", "≤ minimal window + 25 MiB",
               verdict(measured, above <= 25));
    }
}

void Bench::idle() {
    const std::pair<const char*, const char*> screens[] = {
        {"intro", "Idle CPU: intro after its title sequence"},
        {"question", "Idle CPU: a question with the wobble on"},
        {"win", "Idle CPU: the win screen"},
        {"panel", "Idle CPU: the open option panel"},
    };
    for (const auto& [screen, label] : screens) {
        std::vector<double> game, xserver, ticks;
        for (int i = 0; i < o_.repeats; ++i) {
            progress(std::string("idle CPU, ") + screen + ", run " + std::to_string(i + 1));
            // The timeout is 120 s plus the idle span in whole seconds, so a long --idle-ms does
            // not cut the run short.
            const Output r = spawn({dir_ + "/qx_bench_game", "idle", screen, std::to_string(o_.idleMs)}, 120 + o_.idleMs / 1000);
            if (!r.ok) continue;
            const double wall = r.number("wall_ns");
            // CPU as a percentage of one core: 50,000,000 ns of CPU over 10,000,000,000 ns of wall
            // time is 0.50 %.
            game.push_back(100 * r.number("cpu_ns") / wall);
            // Ticks per second of wall time: 100 ticks over 10 s gives 10 /s.
            ticks.push_back(r.number("ticks") / (wall / 1e9));
            // The X server figure is optional and only gathered when the program prints it.
            if (r.lines.count("xserver_cpu_ns")) xserver.push_back(100 * r.number("xserver_cpu_ns") / wall);
        }
        // A screen whose timers did not run measures nothing.
        const bool measured = !game.empty() && median(ticks) > 0;
        std::string beside = "timer ticks: " + fixed(median(ticks), 0) + " /s";
        if (!xserver.empty()) beside += "; X server: " + spread(xserver, 2, " %");
        addRow(label, spread(game, 2, " %"), beside, "< 1 % of one core", verdict(measured, median(game) < 1));
    }
}

// Throughput of random play without a window; the second argument is the run's number, counting
// from 1.
void Bench::headless() {
    std::vector<double> rates;
    double games = 0, questions = 0, won = 0;
    for (int i = 0; i < o_.headlessRuns; ++i) {
        progress("headless play, run " + std::to_string(i + 1));
        const Output r = spawn({dir_ + "/qx_bench_headless", std::to_string(o_.headlessMs), std::to_string(i + 1)}, 60);
        if (!r.ok) continue;
        // Games per second of wall time for this run; the totals below are summed over every
        // successful run.
        rates.push_back(r.number("games") / (r.number("wall_ns") / 1e9));
        games += r.number("games");
        questions += r.number("questions");
        won += r.number("won");
    }
    std::string game = "–";
    if (!rates.empty()) {
        const auto [lo, hi] = std::minmax_element(rates.begin(), rates.end());
        game = grouped(median(rates)) + " games/s (" + grouped(*lo) + "–" + grouped(*hi) + ")";
    }
    // Example: 200 games with 3,000 questions and 150 won show as "15.0 questions a game, 75 %
    // won".
    addRow("Headless random play on the manual clock", game,
           games > 0 ? fixed(questions / games, 1) + " questions a game, " + fixed(100 * won / games, 0) + " % won" : "–",
           "≥ 10,000 whole games/s", verdict(!rates.empty(), !rates.empty() && median(rates) >= 10'000));
}

// One long run reporting countdown and wobble lateness beside bare QTimers; the timeout is the
// run's length plus 120 s.
void Bench::timing() {
    progress("timing: countdown and wobble against the wall clock for " + std::to_string(o_.timingSeconds) + " s");
    const Output r = spawn({dir_ + "/qx_bench_game", "timing", std::to_string(o_.timingSeconds)}, o_.timingSeconds + 120);
    // A lateness line's values are read as median at index 0, p99 at index 1 and the tick count at
    // index 3; index 2 is not shown.
    auto lateness = [&](const char* name) {
        return "median " + fixed(r.number(name, 0), 2) + " ms, p99 " + fixed(r.number(name, 1), 2) + " ms (" +
               fixed(r.number(name, 3), 0) + " ticks)";
    };
    // Met only when both timers ticked and the game's median and p99 each exceed the bare timer's
    // by at most 1 ms.
    auto within = [&](const char* game, const char* bare) {
        return r.number(game, 3) > 0 && r.number(bare, 3) > 0 && r.number(game, 0) <= r.number(bare, 0) + 1 &&
               r.number(game, 1) <= r.number(bare, 1) + 1;
    };
    const bool ran = r.ok;
    addRow("Countdown (1 s units): lateness of each unit", lateness("countdown_lateness_ms"),
           "bare precise QTimer: " + lateness("countdown_bare_lateness_ms"), "≤ the bare timer's + 1 ms",
           verdict(ran && r.number("countdown_lateness_ms", 3) > 0, within("countdown_lateness_ms", "countdown_bare_lateness_ms")));

    // Offsets in ms of the 30th unit from 30 s after its countdown started, one per countdown in
    // the run.
    const std::vector<double> lastUnit = r.numbers("countdown_last_unit_offset_ms");
    std::string game = "not reached in a " + std::to_string(o_.timingSeconds) + " s run";
    bool met = false;
    if (!lastUnit.empty()) {
        // The worst offset is the one with the largest absolute value, kept with its sign: {−3,
        // 12, 5} gives +12.00 ms, which is within 20 ms.
        const double worst = *std::max_element(lastUnit.begin(), lastUnit.end(),
                                               [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        // Shown in seconds: a median offset of 1.5 ms gives 30.0015 s.
        game = fixed(30 + median(lastUnit) / 1000, 4) + " s (median of " + std::to_string(lastUnit.size()) +
               " countdowns; worst " + (worst >= 0 ? "+" : "") + fixed(worst, 2) + " ms)";
        met = std::fabs(worst) <= 20;
    }
    addRow("Countdown: the 30th unit after the countdown started", game, "–", "30.000 s ± 20 ms, every countdown",
           verdict(ran && !lastUnit.empty(), met));

    addRow("Wobble (100 ms ticks): lateness of each tick", lateness("wobble_lateness_ms"),
           "bare precise QTimer: " + lateness("wobble_bare_lateness_ms"), "≤ the bare timer's + 1 ms",
           verdict(ran && r.number("wobble_lateness_ms", 3) > 0, within("wobble_lateness_ms", "wobble_bare_lateness_ms")));

    // The wobble_last_tick_s line is read as the tick number at index 0 and its time in seconds at
    // index 1.
    const double ticks = r.number("wobble_last_tick_s", 0);
    // Ticks are 100 ms apart, so tick n is due at n / 10 s.
    const double expected = ticks / 10;
    const double last = r.number("wobble_last_tick_s", 1);
    // Example: a 600 s run expects tick 6000; if it comes at 600.0123 s, it is 12.3 ms late and
    // within 20 ms, but the row is only measured when exactly 6000 ticks were counted.
    addRow("Wobble: the last tick (" + fixed(o_.timingSeconds * 10.0, 0) + " expected)",
           "tick " + fixed(ticks, 0) + " at " + fixed(last, 4) + " s",
           "bare precise QTimer: tick " + fixed(r.number("wobble_bare_last_tick_s", 0), 0) + " at " +
               fixed(r.number("wobble_bare_last_tick_s", 1), 4) + " s",
           fixed(o_.timingSeconds, 1) + " s ± 20 ms",
           verdict(ran && ticks == o_.timingSeconds * 10.0, std::fabs(last - expected) <= 0.020));
}

// A Markdown table with one row per addRow call, used both for stdout and the document.
std::string Bench::table() const {
    std::string t = "| measure | the game | reference, same run | target | result |\n|---|---|---|---|---|\n";
    for (const Row& r : rows_)
        t += "| " + r.measure + " | " + r.game + " | " + r.reference + " | " + r.target + " | " + r.verdict + " |\n";
    return t;
}

// Returns the text after ": " on the first line that starts with prefix: "model name\t: Some CPU"
// gives "Some CPU"; an unreadable file or no match gives "?".
std::string firstLineOf(const char* path, const char* prefix) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) {
            const auto colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "?";
}

void Bench::writeDoc() const {
    // Without --out, only the table on stdout is produced.
    if (o_.out.empty()) return;
    utsname u{};
    uname(&u);
    char date[32];
    const std::time_t now = std::time(nullptr);
    // The date is taken in UTC.
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    const bool xvfb = o_.platform == "xvfb";
    // The browser edition's section is measured by its own benchmark
    // (tools/bench/web) and kept as it stands.
    std::string browser;
    // The old file is read before the ofstream below truncates it; everything from the browser
    // heading to the end is appended back unchanged.
    if (std::ifstream old(o_.out); old) {
        std::ostringstream all;
        all << old.rdbuf();
        const std::string text = all.str();
        if (const std::size_t at = text.find("\n## The browser edition"); at != std::string::npos)
            browser = text.substr(at);
    }
    std::ofstream doc(o_.out);
    doc << "# Performance\n\n"
        << "A quiz game is judged by how it feels: it opens at once, its animations and its countdown keep "
           "time, and it costs nothing while it waits for the player. `./qx bench` measures each of these "
           "against a reference taken in the same run and rewrites this file.\n\n"
        << "## Results\n\n"
        << "Measured on " << date << (o_.quick ? " in a **quick run** (tiny counts; the figures mean nothing)" : "")
        << ": " << firstLineOf("/proc/cpuinfo", "model name") << ", " << sysconf(_SC_NPROCESSORS_ONLN)
        << " cores, Linux " << u.release << ", Qt " << (qtVersion_.empty() ? "?" : qtVersion_) << ", the `release` "
        << "build, " << (xvfb ? "windows on Qt's xcb platform against a private Xvfb server" : "Qt's offscreen platform")
        << ". Figures are the median of " << o_.runs << " start-up runs, " << o_.repeats << " memory and idle runs and "
        << o_.headlessRuns << " headless runs, with the lowest and highest in brackets.\n\n"
        << table() << "\n"
        << "## Reproduce\n\n"
        << "```sh\n"
        << "./qx bench                  # builds the release preset, runs the suite (about 13 minutes) and rewrites this file\n"
        << "build/release/tools/bench/qx_bench --quick   # the whole suite with tiny counts, in seconds\n"
        << "```\n\n"
        << "`qx_bench` takes `--out FILE` (this file, for `./qx bench`), `--platform xvfb|offscreen`, `--runs N` "
           "(start-up runs), `--idle-ms MS` and `--timing-seconds S` (the long timing run; shorten it for a "
           "quick look, the figures above come from the full 600 s). It needs `Xvfb` for the default platform. "
           "Run it on an otherwise quiet machine: the programs it starts run one at a time, and the timing run "
           "in particular must not share the processor with a build. `./qx test` runs the suite once with tiny "
           "counts on the offscreen platform (the `bench_smoke` test), to keep it working.\n\n"
        << "## How each figure is measured\n\n"
        << "The game is started through `app/startup.h`, the very set-up `main()` uses: the same application, "
           "services, forms, resources and sound player. The measuring programs are `qx_bench_game` (the game), "
           "`qx_bench_minimal` (the reference: a bare `QWidget` of the intro's size that ends after its first "
           "paint) and `qx_bench_headless`; all are built by the same tree.\n\n"
        << "- **Start-up**: from just before the process is spawned to the end of its first paint, when the frame "
           "has been handed to the window system; both times are read from the same monotonic clock. The game "
           "and the minimal window take turns; a first round of each warms the file cache and is not counted. "
        << (xvfb ? "The offscreen platform paints into memory without mapping a window or talking to a server, "
                   "so it would leave out part of what a real start costs; these runs use Xvfb.\n"
                 : "This run used the offscreen platform, which does not map a window or talk to a server.\n")
        << "- **Memory**: the peak resident set (`VmHWM`). The minimal window's is read at its first frame; the "
           "game's on the intro after its title sequence and both picture animations, and after a whole game "
           "of fifteen right answers, each verdict box shown and closed, on the animated win screen. To get "
           "there without waiting, the game's timers run on virtual time, each 100 ms step painted.\n"
        << "- **Idle CPU**: the screen is reached on virtual time, then every running timer is handed to the "
           "game's precise Qt clock (`QtClock`); after a second to settle, the CPU time of the whole game "
           "process, every thread, over " << fixed(o_.idleMs / 1000.0, 1) << " s of wall time. "
           "The timer ticks per second show that the screen animated; the X server's CPU time over the same "
           "span is shown beside it.\n"
        << "- **Timing**: one run of " << o_.timingSeconds << " s in which the game's countdown and wobble run "
           "on `QtClock` through the runtime, each tick taken as its handler starts; beside them, in the same "
           "event loop, a bare `QTimer` (`Qt::PreciseTimer`) of each interval, started out of phase with them. "
           "A tick's lateness is its time less (armed + k × interval). When a countdown runs out the player "
           "starts a new game half a second later, so every countdown of the run is timed; the wobble runs "
           "throughout. The last tick shows whether lateness adds up into drift.\n"
        << "- **Headless play**: the game form on the manual clock with no window, played at random: each "
           "question's intro frame is waited out, then the player answers right nine times in ten, wrong "
           "otherwise, and one question in fifty lets the countdown run out; a game ends on the win or a lost "
           "screen and \"Nochmal\" starts the next.\n\n"
        << "## What keeps the figures down\n\n"
        << "- A timer tick repaints only what changed. The game's hidden state cells (text boxes that count "
           "ticks) are left alone by the view until they are shown; buttons are redrawn for the focus only when "
           "it moves; after a move Qt repaints only what the move uncovered, and a button, which fills its "
           "whole rectangle, is moved by shifting its pixels rather than drawn again; a label lays its caption "
           "out again only when the caption, font or size changed, so a button wobbling past the empty part of "
           "the question costs no text layout.\n"
        << "- Nothing is read before it is needed: pictures are decoded when first drawn, the hand pointer when a "
           "picture that wears it is first shown, and the sound output is set up by the first sound.\n"
        << "- The random source is reseeded for every question; the clock reading is scrambled and seeds the "
           "twister directly, at a fraction of the cost of a seed sequence.\n"
        << browser;
    progress("wrote " + o_.out);
}

// The platform environment must be in env_ before the first spawn; the order startUp then memory
// supplies the minimal window's peak that memory compares against.
int Bench::run() {
    if (o_.platform == "xvfb") {
        if (!startXvfb()) return 1;
    } else {
        env_.push_back("QT_QPA_PLATFORM=offscreen");
    }
    startUp();
    memory();
    idle();
    headless();
    timing();
    // The table is printed even when some figures failed, and then the exit status reports the
    // failure.
    std::printf("%s", table().c_str());
    std::fflush(stdout);
    writeDoc();
    return failed_ ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option, advancing i past it; if none is left, it exits with
        // status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "qx_bench: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // Options apply in order, so --quick overwrites an earlier --runs, while a later --runs
        // overrides --quick's count.
        if (a == "--quick") {
            o.quick = true;
            o.runs = 1;
            o.repeats = 1;
            o.idleMs = 500;
            o.timingSeconds = 3;
            o.headlessMs = 100;
            o.headlessRuns = 1;
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--platform") {
            o.platform = value();
        } else if (a == "--runs") {
            // atoi gives 0 for text it cannot read, so a bad or too small value becomes the
            // minimum of 1 (100 ms for --idle-ms).
            o.runs = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--idle-ms") {
            o.idleMs = std::max(100, std::atoi(value().c_str()));
        } else if (a == "--timing-seconds") {
            o.timingSeconds = std::max(1, std::atoi(value().c_str()));
        } else {
            std::fprintf(stderr,
                         "usage: qx_bench [--quick] [--out FILE] [--platform xvfb|offscreen] [--runs N] "
                         "[--idle-ms MS] [--timing-seconds S]\n");
            return 2;
        }
    }
    if (o.platform != "xvfb" && o.platform != "offscreen") {
        std::fprintf(stderr, "qx_bench: --platform is xvfb or offscreen\n");
        return 2;
    }
    // Output from here on goes to the table, and a crashed child must not end the bench.
    signal(SIGPIPE, SIG_IGN);
    // The temporary Bench is destroyed after run returns, which stops Xvfb and removes the runtime
    // directory before the process exits.
    return Bench(o).run();
}
