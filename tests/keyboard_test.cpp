// Playing with the keyboard alone, on the headless model: Tab walks the
// buttons in tab order and then the pictures and words a click reaches, Enter
// and Space press what it rests on, and a keyboard player finds the focus where
// the next step is. A mouse player meets none of it.
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "game/qxnurvo.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"
#include "support/game_driver.h"
#include "support/stage.h"

namespace qx::test {
namespace {

// Where the keys act: the picture or word under the reading focus, else the focused control.
Control* keysOn(const Form& f) {
    Control* reading = f.readingFocus().control();
    return reading ? reading : f.focus();
}

std::vector<std::string> names(const std::vector<Control*>& controls) {
    std::vector<std::string> out;
    for (const Control* c : controls) out.push_back(c->name());
    return out;
}

// A player with the keyboard alone, on a stage of its own.
struct KeyboardPlayer {
    bool key(Form& f, int code, int shift = 0) { return stage.runtime.pressKey(f, code, shift); }
    // Tabs until the keys act on the control; fails when a whole round of the ring does not reach it.
    void tabTo(Form& f, const Control& c) {
        const std::size_t round = f.readingFocus().ring().size();
        for (std::size_t i = 0; i <= round && keysOn(f) != &c; ++i) key(f, keys::kTab);
        ASSERT_EQ(keysOn(f), &c) << "Tab does not reach " << c.name() << "; the ring is "
                                 << testing::PrintToString(names(f.readingFocus().ring()));
    }
    QXNurvo& game() { return *stage.runtime.loaded<QXNurvo>(); }
    CommandButton& answerButton(char letter) {
        CommandButton* buttons[] = {&game().Commanda, &game().Commandb, &game().Commandc, &game().Commandd};
        return *buttons[letter - 'A'];
    }
    // From the intro's first moment to the start screen, with Tab and Enter.
    void passTheIntro() {
        Start& intro = stage.show<Start>();
        stage.clock.advance(6000);
        tabTo(intro, intro.Image2);
        ASSERT_TRUE(key(intro, keys::kReturn));
        ASSERT_NE(stage.runtime.loaded<QXNurvo>(), nullptr);
    }
    // The start picture is where a keyboard player lands on the start screen.
    void startAGame() {
        ASSERT_EQ(keysOn(game()), &game().Image1);
        ASSERT_TRUE(key(game(), keys::kReturn));
        stage.clock.advance(2400);
    }
    void answerByKeys(char letter) {
        tabTo(game(), answerButton(letter));
        ASSERT_TRUE(key(game(), keys::kReturn));
    }

    Stage stage;
};

TEST(Keyboard, AKeyboardPlayerPlaysFromTheIntroToTheWinScreenAndTheEndWithNoClick) {
    KeyboardPlayer p;
    p.passTheIntro();
    QXNurvo& g = p.game();
    EXPECT_EQ(g.focus(), nullptr) << "the start screen gives no control the focus";
    p.startAGame();
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(g.focus(), &g.Commanda) << "question " << level << " comes up with A focused";
        p.answerByKeys(rightLetterOnScreen(g));
        if (level == 15) break;
        CommandButton& next = g.Command2.visible() ? g.Command2 : g.Command5;
        EXPECT_EQ(g.focus(), &next) << "after the verdict of question " << level;
        ASSERT_TRUE(p.key(g, keys::kSpace));
        p.stage.clock.advance(2400);
    }
    EXPECT_EQ(p.stage.messages.shown.back(), "Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
    EXPECT_EQ(g.focus(), &g.Command3) << "the win screen comes up with Ende focused";
    // Alt+C opens the cheat list, whose OK holds the focus.
    ASSERT_TRUE(p.stage.runtime.pressAccelerator(g, 'c'));
    auto* cheats = p.stage.runtime.loaded<Cheats>();
    ASSERT_NE(cheats, nullptr);
    ASSERT_TRUE(p.key(*cheats, keys::kReturn));
    EXPECT_EQ(p.stage.runtime.loaded<Cheats>(), nullptr);
    p.tabTo(g, g.Command3);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    ASSERT_NE(p.stage.runtime.loaded<Ende>(), nullptr);
    p.stage.clock.advance(5000);
    EXPECT_TRUE(p.stage.runtime.ended());
}

TEST(Keyboard, ATabBeforeTheStartPictureIsShownFindsNothingAndThePictureThenTakesTheReadingFocusItself) {
    KeyboardPlayer p;
    Start& intro = p.stage.show<Start>();
    p.stage.clock.advance(3000);
    EXPECT_TRUE(p.key(intro, keys::kTab));
    EXPECT_EQ(keysOn(intro), nullptr);
    p.stage.clock.advance(3000);
    EXPECT_EQ(keysOn(intro), &intro.Image2);
    EXPECT_EQ(intro.focus(), nullptr);
}

TEST(Keyboard, TheOptionPanelItsDialogsAndTheCheatBoxAreReachedByKeysAndCStillReachesTheForm) {
    KeyboardPlayer p;
    p.passTheIntro();
    QXNurvo& g = p.game();
    // The reading focus is not the focus: C reaches the form while it rests on a picture.
    ASSERT_TRUE(p.key(g, keys::kC));
    EXPECT_TRUE(g.Text11.visible());
    EXPECT_EQ(keysOn(g), &g.Image1);
    struct Entry {
        Control* word;
        const char* dialog;
    };
    for (Entry e : {Entry{&g.Label6, "Info"}, {&g.Label7, "Regeln"}, {&g.Image6, "Info"}, {&g.Image5, "Regeln"}}) {
        p.tabTo(g, g.Image4);
        ASSERT_TRUE(p.key(g, keys::kReturn));
        ASSERT_TRUE(g.Frame2.visible());
        EXPECT_EQ(keysOn(g), &g.Label6) << "the open panel puts the reading focus on its first word";
        p.tabTo(g, *e.word);
        ASSERT_TRUE(p.key(g, keys::kSpace));
        EXPECT_FALSE(g.Frame2.visible());
        Form* dialog = p.stage.runtime.loaded(e.dialog);
        ASSERT_NE(dialog, nullptr) << e.word->name();
        ASSERT_TRUE(p.key(*dialog, keys::kReturn));
        EXPECT_EQ(p.stage.runtime.loaded(e.dialog), nullptr) << e.word->name();
        EXPECT_EQ(keysOn(g), &g.Image1) << "the word went with the panel; the keys go back to the start picture";
    }
    p.tabTo(g, g.Image4);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    p.tabTo(g, g.Image8);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_FALSE(g.Frame2.visible());
    // The cheat box is in the ring once shown; a code typed there works as a typed one does.
    p.tabTo(g, g.Text11);
    EXPECT_EQ(g.focus(), &g.Text11);
    for (char letter : std::string("qzslow")) ASSERT_TRUE(p.stage.runtime.edit(g.Text11, g.Text11.text() + letter));
    EXPECT_EQ(g.Label1.caption(), "Mehr Zeit");
    EXPECT_EQ(g.focus(), nullptr) << "the box closed with the code";
    EXPECT_EQ(keysOn(g), &g.Image1);
    p.startAGame();
    EXPECT_EQ(g.focus(), &g.Commanda);
}

TEST(Keyboard, TheLostScreensComeUpWithEndeFocusedAndNochmalLeadsBackToTheStartPicture) {
    enum class Lost { WrongAnswer, TimeRunsOut };
    for (Lost how : {Lost::WrongAnswer, Lost::TimeRunsOut}) {
        const char* what = how == Lost::WrongAnswer ? "a wrong answer" : "the time running out";
        KeyboardPlayer p;
        p.passTheIntro();
        p.startAGame();
        QXNurvo& g = p.game();
        if (how == Lost::WrongAnswer)
            p.answerByKeys(rightLetterOnScreen(g) == 'A' ? 'B' : 'A');
        else
            p.stage.clock.advance(30 * 1000);
        EXPECT_EQ(g.Label1.caption(), "Verloren") << what;
        EXPECT_EQ(g.focus(), &g.Command3) << what;
        p.tabTo(g, g.Command1);
        ASSERT_TRUE(p.key(g, keys::kReturn));
        EXPECT_EQ(keysOn(g), &g.Image1) << what;
        // The next game's answers are enabled behind its intro frame already;
        // the focus waits until the question is put and they are in sight.
        ASSERT_TRUE(p.key(g, keys::kReturn));
        EXPECT_TRUE(g.Frame1.visible()) << what;
        EXPECT_EQ(g.focus(), nullptr) << what;
        p.stage.clock.advance(2400);
        EXPECT_EQ(g.focus(), &g.Commanda) << what;
    }
}

TEST(Keyboard, TheRingIsTheTabOrderThenThePicturesAndWordsAClickReachesInReadingOrder) {
    using Names = std::vector<std::string>;
    KeyboardPlayer p;
    p.passTheIntro();
    QXNurvo& g = p.game();
    auto ring = [&] { return names(g.readingFocus().ring()); };
    EXPECT_EQ(ring(), (Names{"Image1", "Image4"})) << "start screen";
    ASSERT_TRUE(p.key(g, keys::kC));
    EXPECT_EQ(ring(), (Names{"Text11", "Image1", "Image4"})) << "start screen with the cheat box";
    ASSERT_TRUE(p.stage.runtime.click(g.Image4));
    // The start picture is disabled and covered by the panel.
    EXPECT_EQ(ring(), (Names{"Text11", "Label6", "Label7", "Image6", "Image5", "Image8", "Image4"})) << "panel";
    ASSERT_TRUE(p.stage.runtime.click(g.Image8));
    ASSERT_TRUE(p.stage.runtime.click(g.Image1));
    EXPECT_EQ(ring(), Names{}) << "intro frame";
    p.stage.clock.advance(2400);
    EXPECT_EQ(ring(), (Names{"Commanda", "Commandd", "Commandc", "Commandb"})) << "question";
    p.answerByKeys(rightLetterOnScreen(g));
    EXPECT_EQ(ring(), (Names{"Command2", "Image4"})) << "answered";
    // Shift+Tab walks the ring backwards, from the first to the last.
    ASSERT_EQ(g.focus(), &g.Command2);
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    EXPECT_EQ(keysOn(g), &g.Image4);
    EXPECT_EQ(g.focus(), &g.Command2) << "the reading focus leaves the focus where it is";
}

TEST_F(GameTest, AMousePlayerMeetsNoFocusMoveAndAltPressesItsButtonWhileTheCheatBoxHoldsTheFocus) {
    start();
    endIntro();
    EXPECT_EQ(game.focus(), nullptr);
    answerWrong();
    ASSERT_EQ(game.Label1.caption(), "Verloren");
    EXPECT_EQ(game.focus(), nullptr) << "only a keyboard player is given the focus";
    EXPECT_EQ(game.readingFocus().control(), nullptr);
    typeCheat("qzc");
    EXPECT_FALSE(stage.runtime.keyboardPlayer());
    ASSERT_EQ(game.focus(), &game.Text11);
    ASSERT_TRUE(stage.runtime.pressAccelerator(game, 'n'));
    EXPECT_TRUE(game.Image1.visible()) << "Nochmal was pressed";
    EXPECT_EQ(game.Text11.text(), "qzc");
}

}  // namespace
}  // namespace qx::test
