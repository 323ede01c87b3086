// The intro, the option panel and its dialogs, and the end screen, on the
// manual clock.
#include <gtest/gtest.h>

#include "game/qxnurvo.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"
#include "support/form_lookup.h"
#include "support/stage.h"

namespace qx::test {
namespace {

using Names = std::vector<std::string>;

class IntroTest : public ::testing::Test {
protected:
    Stage stage;
    Start& intro = stage.show<Start>();
};

TEST_F(IntroTest, PlaysTheSoundAndShowsOnlyQXAtFirst) {
    EXPECT_EQ(stage.sound.played, (std::vector<std::string>{assets::kIntroSound}));
    EXPECT_EQ(Stage::visibleControls(intro), (Names{"Label1"}));
    EXPECT_TRUE(intro.Timer1.enabled());
    EXPECT_FALSE(intro.Timer2.enabled());
    EXPECT_FALSE(intro.Timer3.enabled());
}

TEST_F(IntroTest, ShowsTheTitleWordsByItsTickTable) {
    const Names table[] = {{"Label1"}, {"Label2"}, {"Label3"}, {"Label4"}, {"Label5"},
                           {"Label6", "Image2", "Image1"}};
    for (int tick = 1; tick <= 6; ++tick) {
        stage.clock.advance(999);
        EXPECT_EQ(intro.Text1.number(), tick - 1);
        stage.clock.advance(1);
        EXPECT_EQ(Stage::visibleControls(intro), table[tick - 1]) << "tick " << tick;
    }
    EXPECT_FALSE(intro.Timer1.enabled());
    EXPECT_TRUE(intro.Timer2.enabled());
    EXPECT_TRUE(intro.Timer3.enabled());
    stage.clock.advance(60 * 1000);
    EXPECT_EQ(intro.Text1.text(), "6");
}

TEST_F(IntroTest, TheTwoAnimationsShowOneFrameEachAndChangeTogether) {
    stage.clock.advance(6000);
    auto frames = [&] {
        std::string s;
        for (Image* i : {&intro.Image3, &intro.Image4, &intro.Image5}) s += i->visible() ? '1' : '0';
        s += '|';
        for (Image* i : {&intro.Image6, &intro.Image7, &intro.Image8}) s += i->visible() ? '1' : '0';
        return s;
    };
    stage.clock.advance(199);
    EXPECT_EQ(frames(), "000|000");
    std::vector<std::string> seen;
    std::string counters;
    for (int tick = 0; tick < 8; ++tick) {
        stage.clock.advance(tick == 0 ? 1 : 200);
        seen.push_back(frames());
        counters += intro.Text2.text() + intro.Text3.text();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100|100", "010|010", "001|001", "100|100", "010|010", "001|001",
                                             "100|100", "010|010"}));
    EXPECT_EQ(counters, "1122001122001122");
}

TEST_F(IntroTest, LosGehtsCanBeClickedOnlyFromSixSecondsOnAndOpensTheGameForm) {
    stage.clock.advance(5999);
    EXPECT_FALSE(stage.runtime.click(intro.Image2));
    EXPECT_EQ(stage.runtime.loaded<QXNurvo>(), nullptr);
    stage.clock.advance(1);
    ASSERT_TRUE(stage.runtime.click(intro.Image2));
    EXPECT_EQ(stage.runtime.loaded<Start>(), nullptr);
    ASSERT_NE(stage.runtime.loaded<QXNurvo>(), nullptr);
    EXPECT_TRUE(stage.runtime.loaded<QXNurvo>()->visible());
    EXPECT_EQ(stage.sound.played.size(), 1u);
}

class PanelTest : public ::testing::Test {
protected:
    Stage stage;
    QXNurvo& game = stage.show<QXNurvo>();
};

TEST_F(PanelTest, TheWordsBuildThemselvesUpByTheirTable) {
    ASSERT_TRUE(stage.runtime.click(game.Image4));
    EXPECT_TRUE(game.Frame2.visible());
    EXPECT_EQ(game.Frame2.left(), 1560);
    EXPECT_EQ(game.Frame2.top(), 2760);
    const char* infos[] = {"Infos", "Infos", "Infos", "Infos", "", "I", "In", "Inf", "Info", "Infos", "Infos"};
    const char* regeln[] = {"Regeln", "Regeln", "Regeln", "Regeln", "", "R", "Re", "Reg", "Rege", "Regel", "Regeln"};
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int step = 0; step < 11; ++step) {
            stage.clock.advance(400);
            EXPECT_EQ(game.Label6.caption(), infos[step]) << "cycle " << cycle << " step " << step + 1;
            EXPECT_EQ(game.Label7.caption(), regeln[step]) << "cycle " << cycle << " step " << step + 1;
            EXPECT_EQ(game.Text8.number(), step == 10 ? 0 : step + 1);
        }
}

TEST_F(PanelTest, WhileThePanelIsOpenTheStartPictureStartsNoGame) {
    stage.runtime.click(game.Image4);
    // The panel lies in front of the start picture's upper part; its lower part shows but is disabled.
    EXPECT_FALSE(stage.runtime.clickAt(game, {3000 + 100, 7300 - 100}));
    EXPECT_FALSE(game.Frame1.visible());
    ASSERT_TRUE(stage.runtime.click(game.Image8));
    EXPECT_FALSE(game.Frame2.visible());
    EXPECT_EQ(game.Frame2.top(), 8000);
    EXPECT_FALSE(game.Timer3.enabled());
    EXPECT_TRUE(stage.runtime.click(game.Image1));
    EXPECT_TRUE(game.Frame1.visible());
}

TEST_F(PanelTest, APanelClosedMidCycleShowsThePartialWordsUntilStepFive) {
    stage.runtime.click(game.Image4);
    stage.clock.advance(7 * 400);
    stage.runtime.click(game.Image8);
    EXPECT_EQ(game.Label6.caption(), "In");
    stage.runtime.click(game.Image4);
    stage.clock.advance(4 * 400);
    EXPECT_EQ(game.Label6.caption(), "In");
    stage.clock.advance(400);
    EXPECT_EQ(game.Label6.caption(), "");
}

TEST_F(PanelTest, EachEntryClosesThePanelAndOpensItsOneDialog) {
    struct Entry {
        Control* control;
        const Dialog& dialog;
    };
    for (Entry e : {Entry{&game.Label6, kInfo}, {&game.Image6, kInfo}, {&game.Label7, kRegeln},
                    {&game.Image5, kRegeln}}) {
        stage.runtime.click(game.Image4);
        ASSERT_TRUE(stage.runtime.click(*e.control)) << e.control->name();
        EXPECT_FALSE(game.Frame2.visible());
        EXPECT_TRUE(game.Image1.enabled());
        EXPECT_FALSE(game.Timer4.enabled());
        ASSERT_NE(e.dialog.loaded(stage.runtime), nullptr);
        EXPECT_TRUE(e.dialog.loaded(stage.runtime)->visible());
    }
    // Two clicks on "Infos" leave one Info dialog: showing a shown form changes nothing.
    Form* info = stage.runtime.loaded<Info>();
    stage.runtime.click(game.Image4);
    stage.runtime.click(game.Label6);
    EXPECT_EQ(stage.runtime.loaded<Info>(), info);
}

// Only Info has a cancel button. Each dialog's OK holds the focus when it
// opens, so Enter and Space press it: that is closing with its button.
TEST(Dialogs, EscClosesInfoOnlyWhileEnterOrSpaceOnTheFocusedOkItsClickOrTheCloseBoxCloseAllThree) {
    enum class Way { Esc, Enter, Space, Click, CloseBox };
    struct Case {
        const Dialog& dialog;
        Way way;
        bool closes;
        bool showsGame;  // only the OK of Regeln shows the game form; its close box runs no code
    };
    const Case cases[] = {
        {kInfo, Way::Esc, true, false},       {kInfo, Way::Enter, true, false},
        {kInfo, Way::Space, true, false},     {kInfo, Way::Click, true, false},
        {kInfo, Way::CloseBox, true, false},  {kRegeln, Way::Esc, false, false},
        {kRegeln, Way::Enter, true, true},    {kRegeln, Way::Space, true, true},
        {kRegeln, Way::Click, true, true},    {kRegeln, Way::CloseBox, true, false},
        {kCheats, Way::Esc, false, false},    {kCheats, Way::Enter, true, false},
        {kCheats, Way::Space, true, false},   {kCheats, Way::Click, true, false},
        {kCheats, Way::CloseBox, true, false},
    };
    for (const Case& c : cases) {
        const char* wayNames[] = {"Esc", "Enter", "Space", "a click on OK", "the close box"};
        const std::string what = std::string(c.dialog.name) + ", " + wayNames[static_cast<int>(c.way)];
        Stage stage;
        Form& dialog = c.dialog.load(stage.runtime);
        dialog.show();
        CommandButton* ok = &c.dialog.ok(dialog);
        ASSERT_EQ(dialog.focus(), ok) << what;
        switch (c.way) {
            case Way::Esc: stage.runtime.pressKey(dialog, keys::kEscape); break;
            case Way::Enter: stage.runtime.pressKey(dialog, keys::kReturn); break;
            case Way::Space: stage.runtime.pressKey(dialog, keys::kSpace); break;
            case Way::Click: stage.runtime.click(*ok); break;
            case Way::CloseBox: stage.runtime.close(dialog); break;
        }
        EXPECT_EQ(c.dialog.loaded(stage.runtime) == nullptr, c.closes) << what;
        EXPECT_EQ(stage.runtime.loaded<QXNurvo>() != nullptr, c.showsGame) << what;
    }
}

TEST_F(PanelTest, RegelnOkShowsTheGameFormFreshlyLoadedAfterItWasClosed) {
    stage.runtime.click(game.Image4);
    stage.runtime.click(game.Label7);
    Regeln& rules = *stage.runtime.loaded<Regeln>();
    stage.runtime.close(game);
    ASSERT_EQ(stage.runtime.loaded<QXNurvo>(), nullptr);
    ASSERT_TRUE(stage.runtime.click(rules.Command1));
    EXPECT_EQ(stage.runtime.loaded<Regeln>(), nullptr);
    QXNurvo* fresh = stage.runtime.loaded<QXNurvo>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->visible());
    EXPECT_EQ(fresh->Label1.caption(), "Willkommen bei QX Nurvo");
}

TEST_F(PanelTest, CheatsOpensOneDialogOnly) {
    game.Command4.show();  // as on the win screen
    ASSERT_TRUE(stage.runtime.click(game.Command4));
    Form* cheats = stage.runtime.loaded<Cheats>();
    ASSERT_NE(cheats, nullptr);
    ASSERT_TRUE(stage.runtime.click(game.Command4));
    EXPECT_EQ(stage.runtime.loaded<Cheats>(), cheats);
    EXPECT_TRUE(game.visible()) << "the game form stays usable behind the dialog";
}

TEST(EndScreen, RisesTheCreditsShrinksTheWindowAndEndsTheProgramAt2500ms) {
    Stage stage;
    QXNurvo& game = stage.show<QXNurvo>();
    game.Command3.show();
    ASSERT_TRUE(stage.runtime.click(game.Command3));
    Ende* end = stage.runtime.loaded<Ende>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(stage.runtime.loaded<QXNurvo>(), nullptr);
    EXPECT_FALSE(end->Label1.visible());
    EXPECT_FALSE(end->Label2.visible());
    // Per 100 ms tick: Label1 Top, Label2 Top (0 while hidden), window Height.
    struct Row {
        Twips label1, label2, height;
    };
    std::vector<Row> rows;
    for (int tick = 1; tick <= 25; ++tick) {
        stage.clock.advance(100);
        rows.push_back({end->Label1.visible() ? end->Label1.top() : 0, end->Label2.visible() ? end->Label2.top() : 0,
                        end->height()});
        EXPECT_EQ(stage.runtime.ended(), tick == 25) << tick;
    }
    const std::vector<Row> table = {
        {3960, 0, 4095},    {3840, 0, 4095},    {3720, 0, 4095},    {3600, 0, 4095},    {3480, 0, 4095},
        {3360, 0, 4095},    {3240, 0, 4095},    {3120, 3960, 4095}, {3000, 3840, 4095}, {2880, 3720, 4095},
        {2760, 3600, 4095}, {2640, 3480, 3975}, {2520, 3360, 3855}, {2400, 3240, 3735}, {2280, 3120, 3615},
        {2160, 3000, 3495}, {2040, 2880, 3375}, {2040, 2760, 3255}, {2040, 2640, 3135}, {2040, 2520, 3015},
        {2040, 2400, 2895}, {2040, 2280, 2775}, {2040, 2160, 2655}, {2040, 2040, 2535}, {2040, 2040, 2535},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(rows[i].label1, table[i].label1) << "tick " << i + 1;
        EXPECT_EQ(rows[i].label2, table[i].label2) << "tick " << i + 1;
        EXPECT_EQ(rows[i].height, table[i].height) << "tick " << i + 1;
    }
    EXPECT_EQ(end->Text1.text(), "18");
    EXPECT_EQ(end->Text2.text(), "18");
    // From Timer2's fourth tick on, Label2's lower edge lies on the window's lower edge.
    for (std::size_t i = 10; i < rows.size(); ++i) EXPECT_EQ(rows[i].label2 + 495, rows[i].height) << "tick " << i + 1;
}

TEST(EndScreen, OpensOnceWhicheverWayTheGameIsLeft) {
    for (bool byButton : {true, false}) {
        Stage stage;
        QXNurvo& game = stage.show<QXNurvo>();
        int loads = 0;
        stage.runtime.registerForm<Ende>([&](Runtime& r) {
            ++loads;
            return std::make_unique<Ende>(r);
        });
        if (byButton) {
            game.Command3.show();
            stage.runtime.click(game.Command3);
        } else {
            stage.runtime.close(game);
        }
        EXPECT_EQ(loads, 1);
        stage.clock.advance(2499);
        EXPECT_FALSE(stage.runtime.ended());
        stage.clock.advance(1);
        EXPECT_TRUE(stage.runtime.ended());
    }
}

}  // namespace
}  // namespace qx::test
