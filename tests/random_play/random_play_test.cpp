// Random play: long runs of whatever a restless player may do, with the
// invariants of the game checked after every step.
//
//   qx_random_play                         the fixed seeds, as ./qx test runs them
//   qx_random_play --seed 42 --steps 1000000
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "game/qxnurvo.h"
#include "random_play/world.h"

namespace qx::test {
namespace {

// Plays the steps of one seed with the given questions; on a failure prints
// the seed and the shortest failing sequence found.
bool play(std::uint64_t seed, int count, bool quiet,
          const catalog::Source& questions = catalog::Source::builtIn()) {
    StepMaker maker(seed);
    World world(questions);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(maker.next());
        if (std::string e = world.run(steps.back()); !e.empty()) {
            std::printf("seed %llu failed after %d steps: %s\n", static_cast<unsigned long long>(seed), i + 1, e.c_str());
            const std::vector<Step> shortest = shrink(steps, [&](const std::vector<Step>& s) { return !replay(s, questions).empty(); });
            std::printf("shortest failing sequence (%zu steps):\n", shortest.size());
            World again(questions);
            for (const Step& s : shortest) {
                const std::string e2 = again.run(s);
                std::printf("  %s\n", again.lastAction.c_str());
                if (!e2.empty()) std::printf("  -> %s\n", e2.c_str());
            }
            return false;
        }
    }
    if (!quiet)
        std::printf("seed %llu: %d steps, %d program runs, %d games started, %d won, %d lost, %d times played on, "
                    "%ld invariant checks\n",
                    static_cast<unsigned long long>(seed), world.steps, world.programRuns, world.gamesStarted,
                    world.gamesWon, world.gamesLost, world.playOns, world.invariantsChecked);
    return true;
}

class RandomPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomPlay, KeepsEveryInvariantForThousandsOfSteps) { EXPECT_TRUE(play(GetParam(), 20000, false)); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1, 2, 3, 4, 5));

// A file of own questions, one to a level: the game draws only what it has.
TEST(RandomPlayOwnQuestions, KeepsEveryInvariantOnTheExampleFile) {
    const catalog::QuestionFile file = catalog::loadQuestionFile(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv");
    ASSERT_TRUE(file.faults.empty());
    const catalog::Source example = file.source();
    EXPECT_TRUE(play(6, 20000, false, example));
}

TEST(RandomPlayShrinker, FindsAShortSequenceForABrokenRule) {
    // A run that "fails" once the player has clicked ten times: the shrinker
    // must keep the failure and drop everything else.
    StepMaker maker(9);
    std::vector<Step> steps;
    for (int i = 0; i < 200; ++i) steps.push_back(maker.next());
    auto clicks = [](const std::vector<Step>& s) {
        return std::count_if(s.begin(), s.end(), [](const Step& x) { return x.kind == Step::Kind::Click; });
    };
    ASSERT_GE(clicks(steps), 10);
    const std::vector<Step> kept = shrink(steps, [&](const std::vector<Step>& s) { return clicks(s) >= 10; });
    EXPECT_EQ(kept.size(), 10u);
}

TEST(NestingGuard, LetsTheGameNestButStopsAHandlerThatReentersWithoutEnd) {
    Stage stage;
    NestingGuard guard;
    stage.runtime.setView(&guard);
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};  // question 1, whose right answer is D
    ASSERT_TRUE(stage.runtime.click(game.Image1));
    stage.clock.advance(2400);
    EXPECT_EQ(guard.run([&] { stage.runtime.click(game.Commandd); }), "");
    stage.random.queued = {0.0, 0.0};
    ASSERT_TRUE(stage.runtime.click(game.Command2));
    stage.clock.advance(2400);
    // As if the verdict box let the click through: the answer runs again inside its own box.
    stage.messages.onShow = [&](const std::string&) {
        guard.check();
        game.Commanda.onClick();
    };
    const std::string found = guard.run([&] { stage.runtime.click(game.Commanda); });
    EXPECT_NE(found.find("re-enters without end"), std::string::npos) << found;
}

}  // namespace
}  // namespace qx::test

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    int steps = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--steps") == 0) steps = std::atoi(argv[i + 1]);
    }
    if (steps > 0) return qx::test::play(seed, steps, false) ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
