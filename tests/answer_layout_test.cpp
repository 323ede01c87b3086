// The seven arrangements of the answer buttons and the wobble.
#include <gtest/gtest.h>

#include "platform/view.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

using Places = std::array<std::pair<Twips, Twips>, 4>;

Places placesOf(QXNurvo& g) {
    return {std::pair{g.Commanda.left(), g.Commanda.top()}, std::pair{g.Commandb.left(), g.Commandb.top()},
            std::pair{g.Commandc.left(), g.Commandc.top()}, std::pair{g.Commandd.left(), g.Commandd.top()}};
}

constexpr std::pair<Twips, Twips> UL{1920, 4680}, UR{4920, 4680}, LL{1920, 5640}, LR{4920, 5640};
const Places kLayouts[8] = {
    {UL, UR, LL, LR},  // the design arrangement
    {UR, UL, LL, LR}, {LL, UR, UL, LR}, {LR, UR, LL, UL}, {UL, UR, LR, LL},
    {UL, LL, UR, LR}, {UR, UL, LR, LL}, {LL, LR, UL, UR},
};

TEST_F(GameTest, EachLayoutPutsTheButtonsOnItsOwnSlotsFromAnyEarlierArrangement) {
    EXPECT_EQ(placesOf(game), kLayouts[0]);
    for (int from = 1; from <= 7; ++from)
        for (int to = 1; to <= 7; ++to) {
            if (from == to) continue;
            game.Text1.setNumber(from);
            game.Text1.setNumber(to);
            EXPECT_EQ(placesOf(game), kLayouts[to]) << from << " -> " << to;
        }
}

TEST_F(GameTest, TheLayoutWritesTopBeforeLeftForEachButtonInTurn) {
    std::vector<std::string> writes;
    struct Recorder : View {
        std::vector<std::string>* out;
        void controlChanged(Control& c, Property p) override {
            if (p == Property::Left || p == Property::Top) out->push_back(c.name() + (p == Property::Top ? ".Top" : ".Left"));
        }
    } recorder;
    recorder.out = &writes;
    stage.runtime.setView(&recorder);
    game.Text1.setNumber(3);  // A and D exchanged: B and C stay
    stage.runtime.setView(nullptr);
    EXPECT_EQ(writes, (std::vector<std::string>{"Commanda.Top", "Commanda.Left", "Commandd.Top", "Commandd.Left"}))
        << "writes of an unchanged value change nothing";
    EXPECT_EQ(placesOf(game), kLayouts[3]);
}

TEST_F(GameTest, TheSameLayoutNumberTwiceRunsNoReaction) {
    game.Text1.setNumber(7);
    game.Commanda.setLeft(0);
    game.Text1.setNumber(7);
    EXPECT_EQ(game.Commanda.left(), 0);
    game.Text1.setNumber(3);
    EXPECT_EQ(placesOf(game), kLayouts[3]);
}

TEST_F(GameTest, TheWobbleCyclesSevenStepsAroundTheDesignSlots) {
    const Places steps[7] = {
        {std::pair{1920, 4800}, std::pair{5040, 4680}, std::pair{1920, 5520}, std::pair{4800, 5640}},
        {std::pair{2040, 4800}, std::pair{5040, 4540}, std::pair{2040, 5520}, std::pair{4800, 5760}},
        {std::pair{2040, 4680}, std::pair{4920, 4540}, std::pair{2040, 5640}, std::pair{4920, 5880}},
        {std::pair{1920, 4680}, std::pair{4800, 4540}, std::pair{2040, 5520}, std::pair{4920, 5640}},
        {std::pair{1920, 4560}, std::pair{4800, 4680}, std::pair{2040, 5640}, std::pair{4920, 5520}},
        {std::pair{1800, 4560}, std::pair{4800, 4800}, std::pair{1920, 5640}, std::pair{4920, 5640}},
        {std::pair{1920, 4560}, std::pair{4920, 4800}, std::pair{1920, 5420}, std::pair{4800, 5640}},
    };
    typeCheat("qzwobble");
    start(6.0 / 7);  // layout 7: rows exchanged
    EXPECT_EQ(placesOf(game), kLayouts[7]);
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int step = 0; step < 7; ++step) {
            stage.clock.advance(100);
            EXPECT_EQ(placesOf(game), steps[step]) << "step " << step + 1;
            EXPECT_EQ(game.Text12.text(), step == 6 ? "0" : std::to_string(step + 1));
        }
    // A second entry of the code leaves the cycle where it is.
    stage.clock.advance(300);
    typeCheat("qzwobble");
    stage.clock.advance(100);
    EXPECT_EQ(placesOf(game), steps[3]);
    // The countdown runs out; the restart neither stops the wobble nor resets its counter.
    stage.clock.advance(40 * 1000);
    ASSERT_EQ(game.Label1.caption(), "Verloren");
    const std::string step = game.Text12.text();
    ASSERT_TRUE(stage.runtime.click(game.Command1));
    EXPECT_TRUE(game.Timer6.enabled());
    EXPECT_EQ(game.Text12.text(), step);
}

}  // namespace
}  // namespace qx::test
