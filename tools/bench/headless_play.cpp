// Whole games per second on the manual clock: the game form without a
// window, played at random by a player who mostly knows the answer.
//
//   qx_bench_headless MS [SEED]   plays for MS milliseconds of wall time;
//                                 prints games, questions, won, wall_ns
//
// A game starts with "Los geht´s" and ends on the win screen or a lost
// screen; "Nochmal" starts the next one. Each question waits out its intro
// frame; then the player answers, right nine times in ten, or now and then
// lets the countdown run out.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/forms.h"
#include "catalog/source.h"
#include "game/qxnurvo.h"
#include "platform/headless/manual_clock.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "tools/bench/measure.h"

namespace {

using namespace qx;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "qx_bench_headless: %s\n", what.c_str());
    std::exit(3);
}

class CountingMessageBox : public MessageBox {
public:
    void show(const std::string&) override { ++shown; }
    long long shown = 0;
};

class Silence : public SoundPlayer {
public:
    void play(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: qx_bench_headless MS [SEED]\n", stderr);
        return 2;
    }
    const std::int64_t budgetNs = std::atoll(argv[1]) * 1'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    ManualClock clock;
    CountingMessageBox messages;
    TwisterRandom random(seed);
    Silence sound;
    Runtime runtime({clock, messages, random, sound});
    registerForms(runtime, catalog::Source::builtIn());
    auto& g = runtime.form<QXNurvo>();
    g.show();
    std::mt19937_64 player(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    CommandButton* answers[] = {&g.Commanda, &g.Commandb, &g.Commandc, &g.Commandd};
    auto click = [&](Control& c) {
        if (!runtime.click(c)) fail("a click on " + c.name() + " did not reach it");
    };

    long long games = 0, questions = 0, won = 0;
    const std::int64_t start = bench::monotonicNs();
    std::int64_t now = start;
    while (now - start < budgetNs) {
        click(g.Image1);
        for (;;) {
            clock.advance(2400);
            ++questions;
            const double r = chance(player);
            if (r < 0.02) {
                clock.advance(30'000);  // the countdown runs out
            } else {
                const char right = g.questions().question(g.Text4.number()).right;
                char letter = right;
                if (r >= 0.92)
                    while (letter == right) letter = static_cast<char>('A' + player() % 4);
                click(*answers[letter - 'A']);
            }
            if (g.Text3.number() == 15 || g.Text5.number() != 0) break;
            click(g.Command2.visible() ? g.Command2 : g.Command5);
        }
        if (g.Text3.number() == 15) ++won;
        else if (g.Label1.caption() != "Verloren") fail("a game ended on \"" + g.Label1.caption() + "\"");
        ++games;
        click(g.Command1);
        now = bench::monotonicNs();
    }
    std::printf("games %lld\nquestions %lld\nwon %lld\nwall_ns %lld\n", games, questions, won,
                static_cast<long long>(now - start));
    return 0;
}
