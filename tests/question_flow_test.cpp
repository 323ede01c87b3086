// The game form from loading to the questions of a game: the start screen,
// the start picture, the intro frame, the two next-question buttons, restart.
#include <gtest/gtest.h>

#include <set>

#include "screens/ende.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(GameTest, AfterLoadingOnlyTheStartScreenIsVisibleAndNoTimerRuns) {
    // Exactly these six controls are visible after loading, listed in the order
    // Stage::visibleControls reports them, so an added or missing control fails here.
    EXPECT_EQ(Stage::visibleControls(game), (Names{"Label1", "Image4", "Image2", "Label3", "Image3", "Image1"}));
    EXPECT_EQ(game.Label1.caption(), "Willkommen bei QX Nurvo");
    EXPECT_EQ(game.Label3.caption(), "");
    // Each timer is checked both for its enabled flag and for a pending entry on the manual clock,
    // so a timer that is disabled but still scheduled also fails.
    for (Timer* t : {&game.Timer1, &game.Timer2, &game.Timer3, &game.Timer4, &game.Timer5, &game.Timer6}) {
        EXPECT_FALSE(t->enabled()) << t->name();
        EXPECT_FALSE(stage.clock.isScheduled(*t)) << t->name();
    }
    for (CommandButton* b : buttons()) EXPECT_FALSE(b->enabled());
    // With every answer button disabled and nothing else focusable, the form has no focused
    // control, which the C-key test below relies on.
    EXPECT_EQ(game.focus(), nullptr) << "no control can hold the focus on the start screen";
}

TEST_F(GameTest, TheStartPictureDrawsTheLayoutBeforeTheReseedAndALevelOneQuestionAfterIt) {
    start(3.0 / 7, 0.42);  // layout Int(7·r + 1) = 4, question Int(20·r + 1) = 9
    // The trace records a draw, then the reseed, then a draw: the first queued number sets the
    // layout and the second sets the question.
    EXPECT_EQ(stage.random.trace, "nRn");
    EXPECT_EQ(game.Text1.text(), "4");
    EXPECT_EQ(game.Text4.text(), "9");
    const catalog::Question& q = game.questions().question(9);
    EXPECT_EQ(game.Label1.caption(), q.text);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons()[i]->caption(), q.answers[i]);
    EXPECT_EQ(game.Label3.caption(), "1.Frage");
    EXPECT_EQ(game.Label4.caption(), "Bei der ersten Frage geht es um");
    EXPECT_EQ(game.Text10.text(), "30");
    EXPECT_EQ(game.Frame1.left(), 1560);
    EXPECT_EQ(game.Frame1.top(), 2760);
    EXPECT_TRUE(game.Timer1.enabled());
    EXPECT_EQ(Stage::visibleControls(game),
              (Names{"Text10", "Frame1", "Label5", "Label4", "Commandb", "Commandc", "Commandd", "Commanda", "Text2",
                     "Label8", "Label1", "Image2", "Label3", "Label2", "Image3"}));
    // In the first game the answer buttons wait, locked, behind the frame.
    for (CommandButton* b : buttons()) EXPECT_FALSE(b->enabled());
    // The click reports false because the answer button is disabled while the first intro frame is
    // up.
    EXPECT_FALSE(stage.runtime.click(game.Commanda));
}

// From 0 to the largest number the game's random source can return.
TEST_F(GameTest, TheStartPictureAlwaysPutsAQuestionOfLevelOneAndALayoutFromOneToSeven) {
    struct Case {
        double r;
        const char* layout;
        const char* question;
    };
    // With r = 0.5 the layout is Int(7·0.5 + 1) = 4 and the question is Int(20·0.5 + 1) = 11; with
    // the largest value below 1 both formulas reach their top, 7 and 20.
    for (Case c : {Case{0.0, "1", "1"}, {0.5, "4", "11"}, {TwisterRandom::kLargest, "7", "20"}}) {
        // A fresh stage per case keeps one case's queued numbers and clicks away from the next.
        Stage other;
        auto& g = other.show<QXNurvo>();
        other.random.queued = {c.r, c.r};
        other.runtime.click(g.Image1);
        EXPECT_EQ(g.Text1.text(), c.layout) << c.r;
        EXPECT_EQ(g.Text4.text(), c.question) << c.r;
    }
}

TEST_F(GameTest, TheIntroFrameLastsThreeTicksThenUnlocksTheAnswersAndStartsTheCountdown) {
    start();
    // The intro timer ticks every 800 ms: at 799 ms no tick has happened, at 800 the count is 1,
    // and at 2399 it has only reached 2.
    stage.clock.advance(799);
    EXPECT_EQ(game.Text6.text(), "0");
    stage.clock.advance(1);
    EXPECT_EQ(game.Text6.text(), "1");
    stage.clock.advance(1599);
    EXPECT_EQ(game.Text6.text(), "2");
    EXPECT_TRUE(game.Frame1.visible());
    EXPECT_EQ(game.Text10.text(), "30");
    // The third tick, at 2400 ms, hides the frame, moves it down, resets the count to 0, stops
    // Timer1 and starts the Timer5 countdown.
    stage.clock.advance(1);
    EXPECT_FALSE(game.Frame1.visible());
    EXPECT_EQ(game.Frame1.top(), 8000);
    EXPECT_EQ(game.Frame1.left(), 1560);
    EXPECT_EQ(game.Text6.text(), "0");
    EXPECT_FALSE(game.Timer1.enabled());
    EXPECT_TRUE(game.Timer5.enabled());
    for (CommandButton* b : buttons()) EXPECT_TRUE(b->enabled());
    // Now that the buttons are enabled, the click goes through.
    EXPECT_TRUE(stage.runtime.click(game.Commanda));
}

TEST_F(GameTest, AnIntroFrameCutShortKeepsItsTickCount) {
    // Losing at level one and restarting leaves the answer buttons enabled, so in this second game
    // the intro frame is the only thing covering them.
    playTo(1);
    answerWrong();
    stage.runtime.click(game.Command1);  // restart: the answer buttons stay enabled, hidden
    // Int(20·0.1 + 1) = 3 is the drawn question.
    start(0.0, 0.1);  // question 3, whose right answer is A
    // The frame covers the buttons: no click and no key of a player reaches
    // them, so the answer is pressed at the runtime's door for buttons.
    stage.clock.advance(800);
    ASSERT_TRUE(stage.runtime.pressKey(game, keys::kTab));
    // Tab is handled but finds no control, because the buttons under the frame are not reachable
    // by focus.
    EXPECT_EQ(game.focus(), nullptr) << "Tab reached an answer under the frame";
    ASSERT_TRUE(stage.runtime.press(game.Commanda));
    ASSERT_EQ(stage.messages.shown.size(), 3u);
    EXPECT_FALSE(game.Timer1.enabled());
    // The press stops Timer1 after one tick and leaves Text6 at 1, and the next question's frame
    // does not reset it.
    EXPECT_EQ(game.Text6.text(), "1");
    ASSERT_EQ(stage.messages.shown.back(), "Richtig, weiter zur nächsten Frage");
    stage.random.queued = {0.0, 0.0};
    stage.runtime.click(game.Command2);
    // From a count of 1, two more 800 ms ticks reach three and hide the frame, one tick earlier
    // than a fresh intro.
    stage.clock.advance(1600);
    EXPECT_FALSE(game.Frame1.visible()) << "two ticks were left of this count";
}

// The next-question buttons: their levels, the range of questions they show
// and their question-number tables.
struct NextCase {
    // The level is written into Text3 before the click.
    const char* level;
    // The winnings text written into Text2, which decides the Label3 caption.
    const char* winnings;
    bool upper;  // Command5 instead of Command2
    // The expected question range for the level; 0 in both means this button has no range for that
    // level and draws nothing.
    int first, last;
    const char* label;  // "" when the caption stays
};

class NextQuestion : public GameTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextQuestion, DrawsFromItsLevelAndNamesTheQuestionFromTheWinnings) {
    const NextCase& c = GetParam();
    start();
    endIntro();
    // A marker caption shows whether the click changed Label3 or left it alone.
    game.Label3.setCaption("stays");
    game.Text3.setText(c.level);
    game.Text2.setText(c.winnings);
    CommandButton& b = c.upper ? game.Command5 : game.Command2;
    // The button is shown because the click only goes through on a visible button.
    b.show();
    // From 0 to the largest number the game's random source can return.
    for (double r : {0.0, TwisterRandom::kLargest}) {
        const std::string before = game.Label1.caption();
        const int previous = game.Text4.number();
        stage.random.queued = {r, r};
        // Each click hides both next-question buttons, so the button is shown again before the
        // second draw.
        b.show();
        ASSERT_TRUE(stage.runtime.click(b));
        const int n = game.Text4.number();
        if (c.first == 0) {
            EXPECT_EQ(n, previous) << "no level of this button matches";
            EXPECT_EQ(game.Label1.caption(), before);
        } else {
            // r = 0 picks the first question of the range and the largest r picks the last, so the
            // two draws pin both ends.
            EXPECT_EQ(n, r == 0.0 ? c.first : c.last);
            EXPECT_EQ(game.Label1.caption(), game.questions().question(n).text);
        }
        // The layout is drawn whether or not a question matched, and it spans 1 to 7 as on the
        // start picture.
        EXPECT_EQ(game.Text1.text(), r == 0.0 ? "1" : "7");
        EXPECT_EQ(game.Label3.caption(), *c.label ? c.label : "stays");
        EXPECT_FALSE(game.Command2.visible());
        EXPECT_FALSE(game.Command5.visible());
        EXPECT_TRUE(game.Frame1.visible());
        EXPECT_EQ(game.Text10.text(), "30");
        // The intro is ended so the next loop pass starts from the same state.
        endIntro();
    }
}

// Command2 covers levels 0 to 6 and Command5 covers 7 to 14; the two crossed cases at levels 6 and
// 7 show that the other button draws nothing. The last two cases show that the range follows Text3
// while the caption only changes when Text2 matches exactly, capital letters included.
INSTANTIATE_TEST_SUITE_P(
    Table, NextQuestion,
    ::testing::Values(NextCase{"0", "Bisher nichts", false, 1, 20, ""}, NextCase{"1", "100 Euro", false, 21, 40, "2.Frage"},
                      NextCase{"2", "200 Euro", false, 41, 60, "3.Frage"}, NextCase{"3", "300 Euro", false, 61, 80, "4.Frage"},
                      NextCase{"4", "500 Euro", false, 81, 100, "5.Frage"},
                      NextCase{"5", "1000 Euro", false, 101, 120, "6.Frage"},
                      NextCase{"6", "2000 Euro", false, 121, 140, "7.Frage"},
                      NextCase{"6", "2000 Euro", true, 0, 0, "7.Frage"},
                      NextCase{"7", "4000 Euro", true, 141, 160, "8.Frage"},
                      NextCase{"7", "4000 Euro", false, 0, 0, ""},
                      NextCase{"8", "8000 Euro", true, 161, 180, "9.Frage"},
                      NextCase{"9", "16000 Euro", true, 181, 200, "10.Frage"},
                      NextCase{"10", "32000 Euro", true, 201, 220, "11.Frage"},
                      NextCase{"11", "64000 Euro", true, 221, 240, "12.Frage"},
                      NextCase{"12", "125000 Euro", true, 241, 260, "13.Frage"},
                      NextCase{"13", "250000 Euro", true, 261, 280, "14.Frage"},
                      NextCase{"14", "500000 Euro", true, 281, 300, "15.Frage"},
                      NextCase{"3", "Bisher Nichts", false, 61, 80, ""},
                      NextCase{"3", "300 euro", false, 61, 80, ""}),
    [](const ::testing::TestParamInfo<NextCase>& param) {
        // The index is appended because levels 3, 6 and 7 each appear twice, and test names must
        // be unique.
        return std::string(param.param.upper ? "Command5" : "Command2") + "AtLevel" + param.param.level + "Case" +
               std::to_string(param.index);
    });

// With nothing queued the stage hands out the game's own twister numbers, and
// the game reseeds it from the manual clock, 2400 ms later each question, so
// the run repeats. 700 questions a level leave a given question out with
// chance (19/20)^700 < e^-35, and any of the 300 with chance below 1e-13:
// what holds for these clock readings would hold for almost any others.
TEST_F(GameTest, WithTheRealRandomSourceEveryQuestionOfEveryLevelAndEveryLayoutComesUp) {
    std::set<std::string> layouts;
    for (int k = 0; k < catalog::kLevels; ++k) {
        // Setting Text3 directly skips playing through the earlier levels.
        game.Text3.setNumber(k);
        CommandButton& b = k <= 6 ? game.Command2 : game.Command5;
        std::set<int> drawn;
        for (int i = 0; i < 700; ++i) {
            b.show();
            ASSERT_TRUE(stage.runtime.click(b));
            drawn.insert(game.Text4.number());
            layouts.insert(game.Text1.text());
            endIntro();
        }
        // All 20 questions of the level came up, and the first and last checks below confirm that
        // none fell outside its range.
        EXPECT_EQ(drawn.size(), 20u) << "level " << k + 1;
        EXPECT_EQ(*drawn.begin(), catalog::firstOfLevel(k + 1));
        EXPECT_EQ(*drawn.rbegin(), catalog::lastOfLevel(k + 1));
    }
    // All seven layouts came up across the 700 draws of every level.
    EXPECT_EQ(layouts, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(GameTest, NextQuestionButtonsReseedFirstAndDrawTheQuestionBeforeTheLayout) {
    playTo(0);
    answerRight();
    stage.random.trace.clear();
    // After one right answer the level is 1, so 0.5 picks question 21 + 10 = 31, and 6/7 gives the
    // layout Int(7·6/7 + 1) = 7.
    stage.random.queued = {0.5, 6.0 / 7};
    stage.runtime.click(game.Command2);
    // Unlike the start picture, the reseed comes before both draws, and the question is drawn
    // before the layout.
    EXPECT_EQ(stage.random.trace, "Rnn");
    EXPECT_EQ(game.Text4.text(), "31");
    EXPECT_EQ(game.Text1.text(), "7");
}

TEST_F(GameTest, RestartResetsTheGameAndLeavesTheCheatsAndTheLayout) {
    // Cheats are typed before the game so the test can check that restart does not undo them.
    typeCheat("qzkicker");
    typeCheat("qzslow");
    playTo(3);
    answerWrong();  // lost screen
    const std::string layout = game.Text1.text();
    ASSERT_TRUE(stage.runtime.click(game.Command1));
    EXPECT_EQ(game.Text3.text(), "0");
    EXPECT_EQ(game.Text4.text(), "0");
    EXPECT_EQ(game.Text5.text(), "0");
    EXPECT_EQ(game.Text2.text(), "Bisher Nichts");
    EXPECT_EQ(game.Label1.caption(), "Der nächste Versuch !!!");
    EXPECT_EQ(game.Label3.caption(), "");
    EXPECT_EQ(game.Label5.caption(), "100 Euro");
    EXPECT_EQ(game.Text1.text(), layout);
    // The 2000 ms countdown interval left in place by the cheats is kept after restart.
    EXPECT_EQ(game.Timer5.interval(), 2000);
    EXPECT_EQ(game.backColor(), 0x00FF0000u);
    EXPECT_EQ(Stage::visibleControls(game), (Names{"Text2", "Image17", "Image16", "Label1", "Image4", "Image2",
                                                   "Label3", "Label2", "Image3", "Image1"}));
    // Enabled but hidden, these buttons are what let the earlier cut-short intro test press an
    // answer under the frame.
    for (CommandButton* b : buttons()) EXPECT_TRUE(b->enabled()) << "enabled behind the next intro frame";
    // C reaches the form again, and the next game starts from level one.
    EXPECT_TRUE(stage.runtime.pressKey(game, keys::kC));
    EXPECT_TRUE(game.Text11.visible());
    // Int(20·0.99 + 1) = 20, the last level-one question, confirms that the level was reset to
    // zero.
    start(0.0, 0.99);
    EXPECT_EQ(game.Text4.text(), "20");
    EXPECT_EQ(game.Label4.caption(), "Bei der ersten Frage geht es um");
}

TEST_F(GameTest, TheKeyCReachesTheFormOnlyWhileNoControlHoldsTheFocus) {
    EXPECT_TRUE(stage.runtime.pressKey(game, keys::kC));
    EXPECT_TRUE(game.Text11.visible());
    start();
    EXPECT_FALSE(game.Text11.visible());
    // The key still reaches the form because locked buttons cannot take the focus.
    EXPECT_TRUE(stage.runtime.pressKey(game, keys::kC)) << "the answer buttons are locked in the first intro frame";
    EXPECT_TRUE(game.Text11.visible());
    game.Text11.hide();
    endIntro();
    ASSERT_TRUE(stage.runtime.pressKey(game, keys::kTab));
    ASSERT_EQ(game.focus(), &game.Commanda);
    // Once Tab has focused an answer button, the button takes the key and Text11 stays hidden.
    EXPECT_FALSE(stage.runtime.pressKey(game, keys::kC));
    EXPECT_FALSE(game.Text11.visible());
}

TEST_F(GameTest, ClosingTheGameWindowOpensTheEndFormOnce) {
    start();
    endIntro();
    ASSERT_TRUE(stage.runtime.close(game));
    EXPECT_EQ(stage.runtime.loaded<QXNurvo>(), nullptr);
    ASSERT_NE(stage.runtime.loaded<Ende>(), nullptr);
    EXPECT_TRUE(stage.runtime.loaded<Ende>()->visible());
    // A minute on the manual clock would fire any timer still scheduled, so an empty message list
    // shows that the game's timers ended with the window.
    stage.clock.advance(60 * 1000);
    EXPECT_TRUE(stage.messages.shown.empty()) << "no verdict or countdown follows";
}

}  // namespace
}  // namespace qx::test
