// Playing with the keyboard alone, on the headless model: Tab walks the
// buttons in tab order and then the pictures and words a click reaches, Enter
// and Space press what it rests on, and a keyboard player finds the focus where
// the next step is. A mouse player meets none of it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalog/catalog.h"
#include "game/qxnurvo.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"
#include "support/form_lookup.h"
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
    // Throws when there is no game form, so that a test whose helper failed
    // before the form came fails there instead of reading through nothing.
    QXNurvo& game() {
        auto* g = stage.runtime.loaded<QXNurvo>();
        if (!g) throw std::logic_error("the game form is not loaded");
        return *g;
    }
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
        pause();
    }
    // The start picture is where a keyboard player lands on the start screen.
    void startAGame() {
        pause();
        ASSERT_EQ(keysOn(game()), &game().Image1);
        ASSERT_TRUE(key(game(), keys::kReturn));
        stage.clock.advance(2400);
        pause();
    }
    // The player reads the question first.
    void answerByKeys(char letter) {
        pause();
        tabTo(game(), answerButton(letter));
        ASSERT_TRUE(key(game(), keys::kReturn));
    }
    void answerTheFirstQuestionRight() {
        ASSERT_NO_FATAL_FAILURE(passTheIntro());
        ASSERT_NO_FATAL_FAILURE(startAGame());
        ASSERT_NO_FATAL_FAILURE(answerByKeys(rightLetterOnScreen(game())));
        pause();
    }
    // A player looks at what a key brought before pressing the next one.
    void pause() { stage.clock.advance(kAPlayersPause); }
    static constexpr int kAPlayersPause = 1000;

    Stage stage;
};

TEST(Keyboard, AKeyboardPlayerPlaysFromTheIntroToTheWinScreenAndTheEndWithNoClick) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    QXNurvo& g = p.game();
    EXPECT_EQ(g.focus(), nullptr) << "the start screen gives no control the focus";
    ASSERT_NO_FATAL_FAILURE(p.startAGame());
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(g.focus(), &g.Commanda) << "question " << level << " comes up with A focused";
        p.answerByKeys(rightLetterOnScreen(g));
        if (level == 15) break;
        CommandButton& next = g.Command2.visible() ? g.Command2 : g.Command5;
        EXPECT_EQ(g.focus(), &next) << "after the verdict of question " << level;
        p.pause();
        ASSERT_TRUE(p.key(g, keys::kSpace));
        p.stage.clock.advance(2400);
        p.pause();
    }
    EXPECT_EQ(p.stage.messages.shown.back(), "Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
    EXPECT_EQ(g.focus(), &g.Command1) << "the win screen comes up with Nochmal focused";
    p.pause();
    // Alt+C opens the cheat list, whose OK holds the focus.
    ASSERT_TRUE(p.stage.runtime.pressAccelerator(g, 'c'));
    auto* cheats = p.stage.runtime.loaded<Cheats>();
    ASSERT_NE(cheats, nullptr);
    EXPECT_FALSE(p.key(*cheats, keys::kReturn)) << "a key bouncing from Alt+C closed the list it opened";
    p.pause();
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
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    QXNurvo& g = p.game();
    struct Entry {
        Control* word;
        const Dialog& dialog;
    };
    for (Entry e : {Entry{&g.Label6, kInfo}, {&g.Label7, kRegeln}}) {
        p.tabTo(g, g.Image4);
        ASSERT_TRUE(p.key(g, keys::kReturn));
        ASSERT_TRUE(g.Frame2.visible());
        EXPECT_EQ(keysOn(g), &g.Label6) << "the open panel puts the reading focus on its first word";
        p.pause();
        p.tabTo(g, *e.word);
        ASSERT_TRUE(p.key(g, keys::kSpace));
        EXPECT_FALSE(g.Frame2.visible());
        Form* dialog = e.dialog.loaded(p.stage.runtime);
        ASSERT_NE(dialog, nullptr) << e.word->name();
        p.pause();
        ASSERT_TRUE(p.key(*dialog, keys::kReturn));
        EXPECT_EQ(e.dialog.loaded(p.stage.runtime), nullptr) << e.word->name();
        EXPECT_EQ(keysOn(g), &g.Image1) << "the word went with the panel; the keys go back to the start picture";
        p.pause();
    }
    p.tabTo(g, g.Image4);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    p.pause();
    p.tabTo(g, g.Image8);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_FALSE(g.Frame2.visible());
    EXPECT_EQ(keysOn(g), &g.Image1);
    // The reading focus is not the focus: C reaches the form while it rests on a picture.
    ASSERT_TRUE(p.key(g, keys::kC));
    EXPECT_TRUE(g.Text11.visible());
    EXPECT_EQ(keysOn(g), &g.Image1);
    // The cheat box is in the ring once shown; a code typed there works as a typed one does.
    p.tabTo(g, g.Text11);
    EXPECT_EQ(g.focus(), &g.Text11);
    for (char letter : std::string("qzslow")) ASSERT_TRUE(p.stage.runtime.edit(g.Text11, g.Text11.text() + letter));
    EXPECT_EQ(g.Label1.caption(), "Mehr Zeit");
    EXPECT_EQ(g.focus(), nullptr) << "the box closed with the code";
    EXPECT_EQ(keysOn(g), &g.Image1);
    ASSERT_NO_FATAL_FAILURE(p.startAGame());
    EXPECT_EQ(g.focus(), &g.Commanda);
}

// The box sits first in the ring, so from the start picture it lies a whole
// round away; the Tab right after C goes into it, and only that one.
TEST(Keyboard, TheTabRightAfterCGoesIntoTheCheatBoxItShowed) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    QXNurvo& g = p.game();
    ASSERT_EQ(keysOn(g), &g.Image1);
    ASSERT_TRUE(p.key(g, keys::kC));
    ASSERT_TRUE(p.key(g, keys::kC)) << "a second C, the box already shown";
    ASSERT_TRUE(g.Text11.visible());
    ASSERT_TRUE(p.key(g, keys::kTab));
    EXPECT_EQ(g.focus(), &g.Text11);
    EXPECT_EQ(keysOn(g), &g.Text11);
    ASSERT_TRUE(p.key(g, keys::kTab));
    EXPECT_EQ(keysOn(g), &g.Image1) << "past the box the ring goes on as it stands";
    ASSERT_TRUE(p.key(g, keys::kTab));
    EXPECT_EQ(keysOn(g), &g.Image4);
    ASSERT_TRUE(p.key(g, keys::kTab));
    EXPECT_EQ(keysOn(g), &g.Text11);
}

TEST(Keyboard, TheLostScreensComeUpWithNochmalFocusedWhichLeadsBackToTheStartPicture) {
    enum class Lost { WrongAnswer, TimeRunsOut };
    for (Lost how : {Lost::WrongAnswer, Lost::TimeRunsOut}) {
        const char* what = how == Lost::WrongAnswer ? "a wrong answer" : "the time running out";
        KeyboardPlayer p;
        ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
        ASSERT_NO_FATAL_FAILURE(p.startAGame());
        QXNurvo& g = p.game();
        if (how == Lost::WrongAnswer)
            p.answerByKeys(rightLetterOnScreen(g) == 'A' ? 'B' : 'A');
        else
            p.stage.clock.advance(30 * 1000);
        EXPECT_EQ(g.Label1.caption(), "Verloren") << what;
        EXPECT_EQ(g.focus(), &g.Command1) << what;
        p.pause();
        ASSERT_TRUE(p.key(g, keys::kReturn));
        EXPECT_EQ(keysOn(g), &g.Image1) << what;
        p.pause();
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
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    QXNurvo& g = p.game();
    auto ring = [&] { return names(g.readingFocus().ring()); };
    EXPECT_EQ(ring(), (Names{"Image1", "Image4"})) << "start screen";
    ASSERT_TRUE(p.key(g, keys::kC));
    EXPECT_EQ(ring(), (Names{"Text11", "Image1", "Image4"})) << "start screen with the cheat box";
    ASSERT_TRUE(p.stage.runtime.click(g.Image4));
    // The start picture is disabled and covered by the panel; each of the
    // panel's entries, a word with its picture below, is one stop.
    EXPECT_EQ(ring(), (Names{"Text11", "Label6", "Label7", "Image8", "Image4"})) << "panel";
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

TEST(Keyboard, TheFirstShiftTabOnAScreenWhereNothingIsFocusedReachesTheLastPicture) {
    KeyboardPlayer p;
    Start& intro = p.stage.show<Start>();
    p.stage.clock.advance(6000);
    ASSERT_TRUE(p.stage.runtime.click(intro.Image2)) << "the intro is left with the mouse";
    QXNurvo& g = p.game();
    ASSERT_EQ(keysOn(g), nullptr);
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    EXPECT_EQ(keysOn(g), &g.Image4);
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    EXPECT_EQ(keysOn(g), &g.Image1);
}

// Walks the whole ring and back, and checks that the keys never rest on a
// control a click could not reach, and that Enter and Space on each stop
// press nothing hidden.
void expectNoKeyRestsOnWhatIsCovered(KeyboardPlayer& p, Form& f, const char* where) {
    const std::size_t round = f.readingFocus().ring().size() + 1;
    for (int shift : {0, keys::kShiftMask})
        for (std::size_t i = 0; i < round; ++i) {
            p.key(f, keys::kTab, shift);
            const Control* on = keysOn(f);
            if (!on) continue;
            EXPECT_TRUE(on->reallyVisible() && on->reallyEnabled() && p.stage.runtime.uncovered(*on))
                << where << ": the keys rest on " << on->name() << ", which a click cannot reach";
        }
}

TEST(Keyboard, AnAnswerBehindTheIntroFrameTakesNoKeyAndTheFrameGoesOnTime) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    ASSERT_NO_FATAL_FAILURE(p.startAGame());
    QXNurvo& g = p.game();
    p.answerByKeys(rightLetterOnScreen(g) == 'A' ? 'B' : 'A');
    p.pause();
    ASSERT_TRUE(p.stage.runtime.pressAccelerator(g, 'n'));
    p.pause();
    ASSERT_TRUE(p.key(g, keys::kReturn));
    ASSERT_TRUE(g.Frame1.visible());
    const std::size_t verdicts = p.stage.messages.shown.size();
    // After a restart the answers are enabled behind the frame already.
    p.stage.clock.advance(1000);
    expectNoKeyRestsOnWhatIsCovered(p, g, "intro frame");
    for (int k : {keys::kReturn, keys::kSpace}) p.key(g, k);
    EXPECT_EQ(p.stage.messages.shown.size(), verdicts) << "an answer nobody has seen was given";
    p.stage.clock.advance(1400);
    EXPECT_FALSE(g.Frame1.visible()) << "the intro frame is left on screen";
    EXPECT_EQ(g.focus(), &g.Commanda);
}

TEST(Keyboard, TheOptionPanelOverAQuestionOrTheLostScreenKeepsTheKeysOffWhatItCovers) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.answerTheFirstQuestionRight());
    QXNurvo& g = p.game();
    // The panel opened by keys in the middle of a game takes the keys on its first word.
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    ASSERT_EQ(keysOn(g), &g.Image4);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    ASSERT_TRUE(g.Frame2.visible());
    EXPECT_EQ(keysOn(g), &g.Label6);
    // The next question is put behind the open panel.
    p.tabTo(g, g.Command2);
    p.pause();
    ASSERT_TRUE(p.key(g, keys::kReturn));
    p.stage.clock.advance(2400);
    ASSERT_TRUE(g.Commanda.reallyEnabled());
    const std::size_t verdicts = p.stage.messages.shown.size();
    p.pause();
    expectNoKeyRestsOnWhatIsCovered(p, g, "panel over a question");
    // Enter acts on the panel's word, not on a hidden answer.
    p.tabTo(g, g.Label6);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_EQ(p.stage.messages.shown.size(), verdicts) << "a hidden question was answered";
    ASSERT_NE(p.stage.runtime.loaded<Info>(), nullptr);
    // The panel gone, the keys go back to the answers by the usual rules.
    EXPECT_EQ(g.focus(), &g.Commanda);
    EXPECT_EQ(keysOn(g), &g.Commanda);
    p.pause();
    ASSERT_TRUE(p.key(*p.stage.runtime.loaded<Info>(), keys::kReturn));

    // The lost screen with the panel open: "Ende" lies under the panel.
    p.pause();
    p.answerByKeys(rightLetterOnScreen(g) == 'A' ? 'B' : 'A');
    p.pause();
    p.tabTo(g, g.Image4);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_EQ(keysOn(g), &g.Label6);
    expectNoKeyRestsOnWhatIsCovered(p, g, "panel over the lost screen");
    EXPECT_EQ(p.stage.runtime.loaded<Ende>(), nullptr);
}

TEST(Keyboard, OnlyTheControlTheKeysActOnWearsAFocusMark) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.answerTheFirstQuestionRight());
    QXNurvo& g = p.game();
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    ASSERT_EQ(keysOn(g), &g.Image4);
    for (const Control* c : g.allControls())
        EXPECT_EQ(g.marksFocus(*c), c == &g.Image4) << c->name() << ": two focus marks at once";
    ASSERT_TRUE(p.key(g, keys::kTab));
    ASSERT_EQ(keysOn(g), &g.Command2);
    for (const Control* c : g.allControls()) EXPECT_EQ(g.marksFocus(*c), c == &g.Command2) << c->name();
}

// The screen a key brings must not take the keys meant for the one before.
TEST(Keyboard, AKeyPressedLateForTheScreenItWasMeantForDoesNotActOnTheNext) {
    enum class Late { AfterTheTimeRanOut, ThirdEnterAfterAWrongAnswer, AutoRepeatOnANewQuestion };
    for (Late late : {Late::AfterTheTimeRanOut, Late::ThirdEnterAfterAWrongAnswer, Late::AutoRepeatOnANewQuestion}) {
        KeyboardPlayer p;
        ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
        ASSERT_NO_FATAL_FAILURE(p.startAGame());
        QXNurvo& g = p.game();
        const std::size_t verdicts = p.stage.messages.shown.size();
        switch (late) {
            case Late::AfterTheTimeRanOut:
                ASSERT_EQ(g.focus(), &g.Commanda);
                while (g.Label1.caption() != "Verloren" && p.stage.clock.nowMs() < 100 * 1000) p.stage.clock.advance(100);
                p.stage.clock.advance(300);
                EXPECT_FALSE(p.key(g, keys::kReturn));
                break;
            case Late::ThirdEnterAfterAWrongAnswer:
                p.answerByKeys(rightLetterOnScreen(g) == 'A' ? 'B' : 'A');
                // The second Enter closed the verdict; the third comes at once.
                EXPECT_FALSE(p.key(g, keys::kReturn));
                break;
            case Late::AutoRepeatOnANewQuestion:
                // Enter held down on "Nächste Frage" repeats into the question it put.
                p.answerByKeys(rightLetterOnScreen(g));
                p.pause();
                ASSERT_TRUE(p.key(g, keys::kReturn));
                p.stage.clock.advance(2400 + KeyboardPlayer::kAPlayersPause);
                ASSERT_EQ(g.focus(), &g.Commanda);
                EXPECT_FALSE(p.stage.runtime.pressKey(g, keys::kReturn, 0, KeyRepeat::AutoRepeat));
                EXPECT_EQ(p.stage.messages.shown.size(), verdicts + 1) << "the held key answered";
                continue;
        }
        EXPECT_EQ(p.stage.runtime.loaded<Ende>(), nullptr) << "a late Enter ended the game";
        EXPECT_FALSE(p.stage.runtime.ended());
        EXPECT_EQ(g.focus(), &g.Command1) << "the lost screen lands the keys on Nochmal";
        EXPECT_LE(p.stage.messages.shown.size(), verdicts + 1);
        // A deliberate key, once the player has seen the screen, acts.
        p.pause();
        ASSERT_TRUE(p.key(g, keys::kReturn));
        EXPECT_TRUE(g.Image1.visible()) << "Nochmal was pressed";
    }
}

TEST(Keyboard, TheFirstEnterActsWhereTheFocusAlreadyRests) {
    for (int key : {keys::kReturn, keys::kSpace}) {
        KeyboardPlayer p;
        Start& intro = p.stage.show<Start>();
        p.stage.clock.advance(6000);
        ASSERT_TRUE(p.key(intro, key)) << "the intro's first key";
        ASSERT_NE(p.stage.runtime.loaded<QXNurvo>(), nullptr) << "the first key on the intro only drew the frame";
    }
    // The intro left with the mouse, the start screen's first key.
    KeyboardPlayer p;
    Start& intro = p.stage.show<Start>();
    p.stage.clock.advance(6000);
    ASSERT_TRUE(p.stage.runtime.click(intro.Image2));
    QXNurvo& g = p.game();
    p.pause();
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_TRUE(g.Frame1.visible()) << "the first Enter on the start screen only drew the frame";
}

TEST(Keyboard, AltNWithTheCheatBoxShownGivesTheKeysToTheStartPictureAsEveryRestartDoes) {
    KeyboardPlayer p;
    Start& intro = p.stage.show<Start>();
    p.stage.clock.advance(6000);
    ASSERT_TRUE(p.stage.runtime.click(intro.Image2));
    QXNurvo& g = p.game();
    // A mouse player loses, and opens the cheat box on the lost screen.
    ASSERT_TRUE(p.stage.runtime.click(g.Image1));
    p.stage.clock.advance(2400);
    ASSERT_TRUE(p.stage.runtime.click(p.answerButton(rightLetterOnScreen(g) == 'A' ? 'B' : 'A')));
    ASSERT_TRUE(p.stage.runtime.pressKey(g, keys::kC));
    ASSERT_TRUE(g.Text11.visible());
    ASSERT_TRUE(p.stage.runtime.pressAccelerator(g, 'n'));
    ASSERT_TRUE(g.Image1.visible());
    EXPECT_EQ(g.focus(), nullptr) << "the focus went into the cheat box";
    EXPECT_EQ(keysOn(g), &g.Image1);
    p.pause();
    ASSERT_TRUE(p.key(g, keys::kReturn));
    EXPECT_TRUE(g.Frame1.visible());
}

TEST(Keyboard, AVerdictStaysUntilAFreshKeyClosesIt) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    ASSERT_NO_FATAL_FAILURE(p.startAGame());
    QXNurvo& g = p.game();
    struct Seen {
        bool bounce, repeat, fresh, later;
    } seen{};
    p.stage.messages.onShow = [&](const std::string&) {
        // A bouncing Enter 12 ms after the one that answered, and auto-repeat.
        p.stage.clock.advance(12);
        seen.bounce = p.stage.runtime.keyClosesMessage(keys::kReturn, KeyRepeat::Fresh);
        p.stage.clock.advance(600);
        seen.repeat = p.stage.runtime.keyClosesMessage(keys::kReturn, KeyRepeat::AutoRepeat);
        seen.fresh = p.stage.runtime.keyClosesMessage(keys::kReturn, KeyRepeat::Fresh);
        seen.later = p.stage.runtime.keyClosesMessage(keys::kSpace, KeyRepeat::Fresh);
    };
    p.answerByKeys(rightLetterOnScreen(g));
    ASSERT_EQ(p.stage.messages.shown.size(), 1u);
    EXPECT_FALSE(seen.bounce) << "a bounce closed the verdict";
    EXPECT_FALSE(seen.repeat) << "auto-repeat closed the verdict";
    EXPECT_TRUE(seen.fresh);
    EXPECT_TRUE(seen.later);
}

TEST_F(GameTest, ArrowKeysMoveAmongTheAnswersAsTheyStandOnScreenInEveryLayout) {
    // Each of the seven layouts in turn: the layout draw r = (n - 0.5) / 7 gives layout n.
    for (int layout = 1; layout <= 7; ++layout) {
        if (layout > 1) {
            answerRight();
            stage.clock.advance(1000);
            next(0.0, (layout - 0.5) / 7);
        } else {
            start((layout - 0.5) / 7);
            endIntro();
        }
        ASSERT_EQ(game.Text1.number(), layout);
        auto at = [&](bool right, bool low) -> CommandButton* {
            for (CommandButton* b : buttons()) {
                const Rect r = b->rectInForm();
                bool isRight = true, isLow = true;
                for (CommandButton* o : buttons()) {
                    isRight = isRight && r.left >= o->rectInForm().left;
                    isLow = isLow && r.top >= o->rectInForm().top;
                }
                if (isRight == right && isLow == low) return b;
            }
            return nullptr;
        };
        CommandButton* topLeft = at(false, false);
        ASSERT_NE(topLeft, nullptr) << "layout " << layout;
        ASSERT_TRUE(stage.runtime.focus(*topLeft));
        stage.clock.advance(1000);
        struct Step {
            int key;
            bool right, low;
        };
        for (Step s : {Step{keys::kLeft + 2, true, false}, {keys::kLeft + 3, true, true}, {keys::kLeft, false, true},
                       {keys::kLeft + 1, false, false}, {keys::kLeft + 1, false, false}, {keys::kLeft, false, false}}) {
            stage.runtime.pressKey(game, s.key);
            EXPECT_EQ(game.focus(), at(s.right, s.low)) << "layout " << layout << ", key " << s.key;
        }
    }
}

TEST(Keyboard, ArrowKeysMoveAmongThePicturesAndWordsOfTheRing) {
    KeyboardPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.passTheIntro());
    QXNurvo& g = p.game();
    constexpr int kLeft = keys::kLeft, kUp = keys::kLeft + 1, kRight = keys::kLeft + 2, kDown = keys::kLeft + 3;
    ASSERT_EQ(keysOn(g), &g.Image1);
    ASSERT_TRUE(p.key(g, kDown));
    EXPECT_EQ(keysOn(g), &g.Image1) << "nothing lies below Los geht´s";
    ASSERT_TRUE(p.key(g, kLeft));
    EXPECT_EQ(keysOn(g), &g.Image4) << "Option lies to the left of Los geht´s";
    ASSERT_TRUE(p.key(g, kRight));
    EXPECT_EQ(keysOn(g), &g.Image1);
    p.tabTo(g, g.Image4);
    ASSERT_TRUE(p.key(g, keys::kReturn));
    ASSERT_EQ(keysOn(g), &g.Label6);
    // "Infos" and "Regeln" side by side, each one stop with its picture below;
    // the closing picture below them in the middle.
    struct Step {
        int key;
        const Control* lands;
    };
    for (Step s : {Step{kRight, &g.Label7}, {kLeft, &g.Label6}, {kDown, &g.Image8}, {kUp, &g.Label7},
                   {kDown, &g.Image8}, {kDown, &g.Image4}}) {
        ASSERT_TRUE(p.key(g, s.key));
        EXPECT_EQ(keysOn(g), s.lands) << "key " << s.key << " lands on " << (keysOn(g) ? keysOn(g)->name() : "nothing");
    }
    // Tab keeps its own order from wherever the arrows left it.
    ASSERT_TRUE(p.key(g, keys::kTab, keys::kShiftMask));
    EXPECT_EQ(keysOn(g), &g.Image8);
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
