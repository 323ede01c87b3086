// The form services the handlers rely on: state cells, clicks, focus and keys,
// timers on the manual clock, showing and unloading forms, random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/headless/manual_clock.h"
#include "platform/label.h"
#include "platform/headless/scripted_services.h"
#include "platform/runtime.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/view.h"

namespace qx {
namespace {

struct Probe : Form {
    static constexpr const char* kName = "Probe";
    explicit Probe(Runtime& r)
        : Form(r, {.name = kName, .caption = "Probe", .clientWidth = 4000, .clientHeight = 4000}) {
        setTabOrder({&Front, &Back, &Inner, &Entry});
        for (CommandButton* b : {&Front, &Back, &Inner, &Ok, &Cancel})
            b->onClick = [this, b] { log.push_back(b->name()); };
        A.onChange = [this] {
            log.push_back("A:" + A.text() + " begins");
            B.setText(A.text() + "!");
            log.push_back("A ends");
        };
        B.onChange = [this] { log.push_back("B:" + B.text()); };
        Tick.onTimer = [this] { log.push_back("tick@" + std::to_string(runtime().clock().nowMs())); };
    }
    void Form_Load() override { log.push_back("load"); }
    void Form_Unload() override {
        log.push_back("unload");
        unload();  // being unloaded already: nothing happens
    }
    void Form_KeyDown(int code, int shift) override {
        log.push_back("key " + std::to_string(code) + (shift ? " shift " + std::to_string(shift) : ""));
    }

    CommandButton Front{*this, {.name = "Front", .left = 0, .top = 0, .width = 1000, .height = 1000}};
    Frame Box{*this, {.name = "Box", .left = 2000, .top = 0, .width = 1500, .height = 1500}};
    CommandButton Inner{Box, {.name = "Inner", .left = 100, .top = 100, .width = 600, .height = 600}};
    CommandButton Back{*this, {.name = "Back", .left = 300, .top = 300, .width = 1200, .height = 1200}};
    TextBox Entry{*this, {.name = "Entry", .left = 0, .top = 2000, .width = 1000, .height = 300}};
    TextBox A{*this, {.name = "A", .caption = "0", .visible = false}};
    TextBox B{*this, {.name = "B", .caption = "0", .visible = false}};
    CommandButton Ok{*this, {.name = "Ok", .left = 0, .top = 3000, .width = 600, .height = 300, .caption = "&Ok",
                             .visible = false, .isDefault = true}};
    CommandButton Cancel{*this, {.name = "Cancel", .left = 1000, .top = 3000, .width = 600, .height = 300,
                                 .visible = false, .isCancel = true}};
    Timer Tick{*this, {.name = "Tick", .enabled = false, .interval = 100}};
    std::vector<std::string> log;
};

struct CountingView : View {
    int shown = 0, unloaded = 0, ended = 0;
    void formShown(Form&) override { ++shown; }
    void formUnloaded(Form&) override { ++unloaded; }
    void programEnded() override { ++ended; }
};

// A runtime of its own with the probe form registered.
struct ProbeStage {
    ProbeStage() {
        runtime.registerForm<Probe>();
        runtime.setView(&view);
    }
    Probe& probe() {
        Probe& p = runtime.form<Probe>();
        p.show();
        return p;
    }
    ManualClock clock;
    ScriptedMessageBox messages;
    ScriptedRandom random;
    RecordingSound sound;
    Runtime runtime{{clock, messages, random, sound}};
    CountingView view;
};

class PlatformTest : public ::testing::Test, protected ProbeStage {};

TEST_F(PlatformTest, AWriteOfTheSameTextRunsNoReactionAndReactionsNestInsideTheWrite) {
    Probe& p = probe();
    p.log.clear();
    p.A.setText("0");
    EXPECT_TRUE(p.log.empty());
    p.A.setNumber(7);
    EXPECT_EQ(p.log, (std::vector<std::string>{"A:7 begins", "B:7!", "A ends"}));
    p.log.clear();
    p.A.setText("7");
    EXPECT_TRUE(p.log.empty());
}

TEST_F(PlatformTest, NumbersAreStoredAsTheirShortestDecimalText) {
    Probe& p = probe();
    for (int n : {0, 3, 30, 141}) {
        p.B.setNumber(n);
        EXPECT_EQ(p.B.text(), std::to_string(n));
        EXPECT_EQ(p.B.number(), n);
    }
}

TEST_F(PlatformTest, AClickReachesOnlyAVisibleEnabledControlWithNothingInFrontOfIt) {
    Probe& p = probe();
    p.log.clear();
    EXPECT_TRUE(runtime.click(p.Front));
    // Back's middle, at 900, 900, lies under Front.
    EXPECT_FALSE(runtime.click(p.Back));
    EXPECT_TRUE(runtime.clickAt(p, {1200, 1200}));  // a corner of Back that Front leaves free
    EXPECT_EQ(p.log, (std::vector<std::string>{"Front", "Back"}));

    p.log.clear();
    p.Front.setEnabled(false);
    EXPECT_FALSE(runtime.click(p.Front));
    p.Front.setEnabled(true);
    p.Front.hide();
    EXPECT_TRUE(runtime.click(p.Back)) << "nothing lies in front of Back any more";
    p.Box.setEnabled(false);
    EXPECT_FALSE(runtime.click(p.Inner)) << "a disabled frame passes no click to its children";
    p.Box.setEnabled(true);
    p.Box.hide();
    EXPECT_FALSE(runtime.click(p.Inner)) << "a hidden frame hides its children";
    EXPECT_EQ(p.log, (std::vector<std::string>{"Back"}));
}

TEST_F(PlatformTest, KeyDownReachesTheFormOnlyWhileNoControlHoldsTheFocus) {
    Probe& p = probe();
    // Showing the form gave the focus to the first control in tab order.
    ASSERT_EQ(p.focus(), &p.Front);
    p.log.clear();
    EXPECT_FALSE(runtime.pressKey(p, keys::kC));
    p.Front.setEnabled(false);
    EXPECT_EQ(p.focus(), &p.Back) << "the focus moves on in tab order";
    for (Control* c : std::initializer_list<Control*>{&p.Back, &p.Inner, &p.Entry}) c->hide();
    EXPECT_EQ(p.focus(), nullptr);
    EXPECT_TRUE(runtime.pressKey(p, keys::kC));
    EXPECT_EQ(p.log, (std::vector<std::string>{"key 67"}));
}

TEST_F(PlatformTest, AltAndALetterPressesTheButtonThatTakesItOrElseReachesKeyDownWithAlt) {
    Probe& p = probe();
    for (Control* c : std::initializer_list<Control*>{&p.Front, &p.Back, &p.Box, &p.Entry}) c->hide();
    ASSERT_EQ(p.focus(), nullptr);
    p.log.clear();
    // Ok takes the letter O only while it is shown and enabled.
    EXPECT_TRUE(runtime.pressAccelerator(p, 'o'));
    p.Ok.show();
    p.Ok.setEnabled(false);
    EXPECT_TRUE(runtime.pressAccelerator(p, 'O'));
    p.Ok.setEnabled(true);
    EXPECT_TRUE(runtime.pressAccelerator(p, 'o'));
    EXPECT_EQ(p.focus(), &p.Ok);
    // A letter no button takes is a key like any other: the focused button gets it, not the form.
    EXPECT_FALSE(runtime.pressAccelerator(p, 'c'));
    EXPECT_EQ(p.log, (std::vector<std::string>{"key 79 shift 4", "key 79 shift 4", "Ok"}));
}

TEST_F(PlatformTest, EnterPressesTheDefaultButtonEscTheCancelButtonSpaceTheFocusedOne) {
    Probe& p = probe();
    p.Ok.show();
    p.Cancel.show();
    p.Entry.hide();
    p.log.clear();
    runtime.focus(p.Ok);
    EXPECT_TRUE(runtime.pressKey(p, keys::kSpace));
    EXPECT_TRUE(runtime.pressKey(p, keys::kEscape));
    runtime.focus(p.Front);
    EXPECT_TRUE(runtime.pressKey(p, keys::kReturn)) << "Enter on a focused button presses that button";
    p.Front.hide();
    p.Back.hide();
    p.Box.hide();
    EXPECT_EQ(p.focus(), nullptr);
    EXPECT_TRUE(runtime.pressKey(p, keys::kReturn));
    EXPECT_EQ(p.log, (std::vector<std::string>{"Ok", "Cancel", "Front", "Ok"}));
}

TEST_F(PlatformTest, TabWalksTheFocusableControlsInTabOrderPassingOverOneCoveredAtItsMiddle) {
    Probe& p = probe();
    std::vector<std::string> walked;
    for (int i = 0; i < 5; ++i) {
        runtime.pressKey(p, keys::kTab);
        walked.push_back(p.focus()->name());
    }
    // Front lies over the middle of Back, where a click would aim.
    EXPECT_EQ(walked, (std::vector<std::string>{"Inner", "Entry", "Front", "Inner", "Entry"}));
    runtime.pressKey(p, keys::kTab, 1);
    EXPECT_EQ(p.focus()->name(), "Inner");
    p.Front.hide();
    runtime.pressKey(p, keys::kTab, 1);
    EXPECT_EQ(p.focus()->name(), "Back") << "uncovered, it is in the ring again";
}

TEST_F(PlatformTest, TimersTickEveryIntervalAndEnablingOrChangingTheIntervalStartsAFreshPeriod) {
    Probe& p = probe();
    p.log.clear();
    clock.advance(250);
    p.Tick.setEnabled(true);
    clock.advance(250);
    EXPECT_EQ(p.log, (std::vector<std::string>{"tick@350", "tick@450"}));
    p.log.clear();
    clock.advance(30);
    p.Tick.setInterval(200);
    clock.advance(400);
    EXPECT_EQ(p.log, (std::vector<std::string>{"tick@730", "tick@930"}));
    p.log.clear();
    p.Tick.setEnabled(true);  // already running: the period goes on
    clock.advance(200);
    EXPECT_EQ(p.log, (std::vector<std::string>{"tick@1130"}));
    p.Tick.setEnabled(false);
    clock.advance(1000);
    EXPECT_EQ(p.log, (std::vector<std::string>{"tick@1130"}));
}

TEST_F(PlatformTest, NoTickComesWhileAHandlerWaitsForTheMessageBox) {
    Probe& p = probe();
    p.Tick.setEnabled(true);
    p.Front.onClick = [&] { runtime.messageBox().show("Hallo"); };
    messages.onShow = [&](const std::string&) { clock.advance(1000); };
    p.log.clear();
    runtime.click(p.Front);
    EXPECT_TRUE(p.log.empty());
    clock.advance(100);
    EXPECT_EQ(p.log.size(), 1u);
}

TEST_F(PlatformTest, UnloadRunsItsHandlerOnceAndTheNextUseLoadsAFreshForm) {
    Probe* first = &probe();
    probe();  // showing a shown form does nothing
    EXPECT_EQ(view.shown, 1);
    first->A.setNumber(5);
    std::vector<std::string> seen;
    first->Front.onClick = [&] {
        Probe& self = *first;
        self.unload();
        self.unload();
        seen = self.log;  // the form lives on until its handler returns
    };
    runtime.click(first->Front);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "unload"), 1);
    EXPECT_EQ(view.unloaded, 1);
    EXPECT_EQ(runtime.loaded<Probe>(), nullptr);
    Probe& second = probe();
    EXPECT_EQ(second.A.text(), "0") << "a fresh form starts from its design values";
    EXPECT_EQ(second.log, (std::vector<std::string>{"load"}));
}

TEST_F(PlatformTest, TheCloseBoxUnloadsTheForm) {
    Probe& p = probe();
    EXPECT_TRUE(runtime.close(p));
    EXPECT_EQ(view.unloaded, 1);
    EXPECT_EQ(runtime.loaded<Probe>(), nullptr);
}

TEST_F(PlatformTest, NothingRunsAfterTheProgramEnded) {
    Probe& p = probe();
    p.Tick.setEnabled(true);
    runtime.endProgram();
    EXPECT_FALSE(runtime.click(p.Front));
    EXPECT_FALSE(runtime.pressKey(p, keys::kC));
    EXPECT_FALSE(clock.isScheduled(p.Tick));
    EXPECT_FALSE(runtime.close(p));
}

// A handler that throws must not leave the runtime counting it as running,
// which would refuse every later click, key and tick: the game says so and
// ends, wherever in the handler the throw came from.
TEST(HandlerFailure, AThrowEndsTheProgramWithAMessageInsteadOfWedgingIt) {
    using Act = std::function<void(Probe&, ManualClock&, Runtime&)>;
    const auto kaputt = [] { throw std::runtime_error("kaputt"); };
    const std::vector<std::pair<const char*, Act>> throws = {
        {"a click handler",
         [&](Probe& p, ManualClock&, Runtime& r) {
             p.Front.onClick = kaputt;
             r.click(p.Front);
         }},
        {"a reaction inside the write of a click handler",
         [&](Probe& p, ManualClock&, Runtime& r) {
             p.B.onChange = kaputt;
             p.Front.onClick = [&p] {
                 p.A.setNumber(3);
                 p.log.push_back("after the write");
             };
             r.click(p.Front);
         }},
        {"a timer",
         [&](Probe& p, ManualClock& c, Runtime&) {
             p.Tick.onTimer = kaputt;
             p.Tick.setEnabled(true);
             c.advance(100);
         }},
    };
    for (const auto& [where, act] : throws) {
        SCOPED_TRACE(where);
        ProbeStage stage;
        Probe& p = stage.probe();
        p.Tick.setEnabled(true);
        p.log.clear();

        act(p, stage.clock, stage.runtime);
        EXPECT_FALSE(stage.runtime.busy());
        EXPECT_EQ(stage.runtime.failure(), "kaputt");
        ASSERT_EQ(stage.messages.shown.size(), 1u);
        EXPECT_EQ(stage.messages.shown[0], "Im Spiel ist ein Fehler aufgetreten, QX Nurvo wird beendet.\n\nkaputt");
        EXPECT_TRUE(stage.runtime.ended());
        EXPECT_EQ(stage.view.ended, 1);
        EXPECT_FALSE(stage.clock.isScheduled(p.Tick));
        EXPECT_FALSE(stage.runtime.clickAt(p, {1200, 1200})) << "a corner of Back that Front leaves free";
        for (const char* rest : {"after the write", "A ends"})
            EXPECT_EQ(std::count(p.log.begin(), p.log.end(), rest), 0) << "the failed handler went on: " << rest;
    }
}

// Anything else a handler throws (a test's own way out of a runaway, say)
// passes through, and the game can go on.
TEST_F(PlatformTest, AnotherThrowPassesThroughAndLeavesNothingRunning) {
    struct Abort {};
    Probe& p = probe();
    p.Front.onClick = [] { throw Abort{}; };
    EXPECT_THROW(runtime.click(p.Front), Abort);
    EXPECT_FALSE(runtime.busy());
    EXPECT_FALSE(runtime.ended());
    p.log.clear();
    EXPECT_TRUE(runtime.clickAt(p, {1200, 1200}));
    EXPECT_EQ(p.log, (std::vector<std::string>{"Back"}));
}

TEST_F(PlatformTest, TypingIntoABoxChangesItLetterByLetter) {
    Probe& p = probe();
    std::vector<std::string> texts;
    p.Entry.onChange = [&] { texts.push_back(p.Entry.text()); };
    EXPECT_TRUE(runtime.type(p.Entry, "aä!"));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "aä", "aä!"}));
    EXPECT_EQ(p.focus(), &p.Entry);
    p.Entry.hide();
    EXPECT_FALSE(runtime.edit(p.Entry, "x"));
}

// A panel's words, as a screen reader is told them when it comes into view:
// only its labels print words; a button's caption, a box's text and a hidden
// label are no part of them.
struct Panel : Form {
    static constexpr const char* kName = "Panel";
    explicit Panel(Runtime& r) : Form(r, {.name = kName, .clientWidth = 6000, .clientHeight = 6000}) {}
    Frame Words{*this, {.name = "Words", .width = 6000, .height = 6000, .toldWhenShown = true}};
    CommandButton Go{Words, {.name = "Go", .top = 0, .width = 900, .height = 300, .caption = "&Weiter"}};
    Label Below{Words, {.name = "Below", .left = 0, .top = 2000, .width = 3000, .height = 300,
                        .caption = "100   Euro  "}};
    TextBox Cell{Words, {.name = "Cell", .top = 1500, .width = 900, .height = 300, .caption = "7"}};
    Label Right{Words, {.name = "Right", .left = 3000, .top = 1000, .width = 3000, .height = 300,
                        .caption = "geht es um"}};
    Label Hidden{Words, {.name = "Hidden", .top = 500, .width = 3000, .height = 300, .caption = "nie",
                         .visible = false}};
    Label Left{Words, {.name = "Left", .left = 0, .top = 1000, .width = 3000, .height = 300,
                       .caption = "Bei der &ersten Frage"}};
};

TEST(FrameWords, AreItsShownLabelsInReadingOrderWithoutMarksAndOneBlankBetween) {
    ProbeStage stage;
    stage.runtime.registerForm<Panel>();
    Panel& panel = stage.runtime.form<Panel>();
    EXPECT_TRUE(panel.Words.toldWhenShown());
    EXPECT_EQ(panel.Words.wordsShown(), "Bei der ersten Frage geht es um 100 Euro");
    panel.Hidden.show();
    panel.Left.hide();
    EXPECT_EQ(panel.Words.wordsShown(), "nie geht es um 100 Euro");
}

// The game's own random source, seeded so that the run repeats. The bounds
// below hold for this seed, and for any other but with a chance under e^-97:
// each of the draws misses the top (or the bottom) 1/1024 of [0, 1) with
// chance 1 - 2^-10, and all 100,000 of them do with chance (1 - 2^-10)^100000.
TEST(TwisterRandom, GivesNumbersOnItsGridFromZeroToNearlyOne) {
    TwisterRandom source(2024);
    source.reseed(123456789);
    const double grid = std::ldexp(1.0, TwisterRandom::kBits);
    double lowest = 1.0, highest = 0.0;
    int offGrid = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r = source.next();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        // Off the grid a draw Int(m·r + c) could round up into the next level.
        if (r * grid != std::floor(r * grid)) ++offGrid;
    }
    EXPECT_GE(lowest, 0.0);
    EXPECT_LE(lowest, 1.0 / 1024);
    EXPECT_GE(highest, 1.0 - 1.0 / 1024);
    EXPECT_LT(highest, 1.0);
    EXPECT_EQ(offGrid, 0);
}

}  // namespace
}  // namespace qx
