// The Qt drawing of the forms: real widgets on the offscreen platform, clicked
// and typed into like a player does, measured in pixels.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <functional>

#include "assets/names.h"
#include "catalog/catalog.h"
#include "game/qxnurvo.h"
#include "platform/qt/form_window.h"
#include "platform/qt/liberation_sans.h"
#include "platform/qt/qt_view.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"
#include "support/form_lookup.h"
#include "support/stage.h"

namespace qx::test {
namespace {

class QtViewTest : public ::testing::Test {
protected:
    QtViewTest() : view(stage.runtime, assets::kPointer) {}
    void TearDown() override {
        EXPECT_TRUE(stage.messages.reentered.empty())
            << "a message box opened while another was open, so input reached a handler under a modal box: \""
            << stage.messages.reentered.front() << '"';
    }

    qt::FormWindow& window(const Form& f) { return *view.window(f); }
    QWidget& widget(const Control& c) { return *view.widget(c); }
    QColor pixelAt(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }
    void click(const Control& c) {
        QWidget& w = widget(c);
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.rect().center());
    }
    QAccessibleInterface* accessible(const Control& c) { return QAccessible::queryAccessibleInterface(&widget(c)); }
    // The window's notification, which a screen reader hears as it comes into view.
    QWidget* announcer(const Form& f) {
        for (QWidget* c : window(f).findChildren<QWidget*>())
            if (QAccessible::queryAccessibleInterface(c)->role() == QAccessible::Notification) return c;
        return nullptr;
    }
    // What it says now, or nothing while it is hidden.
    static std::string said(QWidget* announcer) {
        return announcer->isVisible() ? QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name).toStdString()
                                      : std::string();
    }
    QAccessibleActionInterface* actions(const Control& c) { return accessible(c)->actionInterface(); }
    // As a screen reader presses it; the click follows on the next turn of the event loop.
    void press(const Control& c) {
        actions(c)->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::sendPostedEvents();
    }

    Stage stage;
    qt::QtView view;
};

TEST_F(QtViewTest, TheGameFormIsDrawnAtFifteenTwipsToThePixel) {
    auto& game = stage.show<QXNurvo>();
    qt::FormWindow& w = window(game);
    EXPECT_EQ(w.size(), QSize(558, 491));
    EXPECT_EQ(w.windowTitle(), "QX Nurvo - Die Kwelda Show");
    struct Expected {
        const Control* control;
        QRect rect;
    };
    for (Expected e : {Expected{&game.Image1, {200, 368, 185, 119}}, {&game.Image4, {8, 456, 32, 32}},
                       {&game.Label1, {112, 216, 369, 89}}, {&game.Image3, {0, 64, 559, 65}}})
        EXPECT_EQ(widget(*e.control).geometry(), e.rect) << e.control->name();
    EXPECT_EQ(pixelAt(w, {300, 160}), QColor(Qt::black));
    // The greeting is drawn in cyan somewhere on its label.
    const QImage label = widget(game.Label1).grab().toImage();
    bool cyan = false;
    for (int y = 0; y < label.height() && !cyan; ++y)
        for (int x = 0; x < label.width() && !cyan; ++x) cyan = label.pixelColor(x, y) == QColor(0, 255, 255);
    EXPECT_TRUE(cyan);
}

TEST_F(QtViewTest, ClickingTheStartPictureShowsTheIntroFrameOverTheAnswerButtons) {
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    QWidget& frame = widget(game.Frame1);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.geometry(), QRect(104, 184, 377, 233));
    EXPECT_EQ(pixelAt(window(game), {110, 190}), QColor(0x40, 0x40, 0x40));
    // A click on an answer button's place lands on the frame, and reaches no answer.
    QWidget& a = widget(game.Commanda);
    EXPECT_TRUE(a.isVisible());
    const QPoint middle = a.geometry().center();
    EXPECT_NE(window(game).childAt(middle), &a);
    QTest::mouseClick(window(game).childAt(middle), Qt::LeftButton);
    EXPECT_TRUE(stage.messages.shown.empty());
    // After the intro frame the answer buttons are green and answer.
    stage.clock.advance(2400);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(pixelAt(a, {20, 20}), QColor(0x80, 0xFF, 0x80));
    click(game.Commandd);  // question 1: D is right
    EXPECT_EQ(stage.messages.shown, (std::vector<std::string>{"Richtig, weiter zur nächsten Frage"}));
}

TEST_F(QtViewTest, TheKeyCAndTypingIntoTheRealCheatBoxSwitchTheTheme) {
    auto& game = stage.show<QXNurvo>();
    QTest::keyClick(&window(game), Qt::Key_C);
    auto& box = static_cast<QLineEdit&>(widget(game.Text11));
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.geometry(), QRect(8, 8, 129, 17));
    QTest::keyClicks(&box, "qzkicker");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(game.Label1.caption(), "Bayern München");
    EXPECT_EQ(pixelAt(window(game), {300, 160}), QColor(0, 0, 255));
}

TEST_F(QtViewTest, AltAndTheUnderlinedLetterPressTheButton) {
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400);
    click(game.Commandd);
    ASSERT_TRUE(widget(game.Command2).isVisible());
    stage.random.queued = {0.0, 0.0};
    QTest::keyClick(&window(game), Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(game.Command2.visible());
    EXPECT_TRUE(game.Frame1.visible());
}

TEST_F(QtViewTest, AltCPressesTheCheatsButtonWhereItIsShownAndElseShowsTheCheatBox) {
    auto& game = stage.show<QXNurvo>();
    game.Command4.show();  // as on the win screen
    QTest::keyClick(&window(game), Qt::Key_C, Qt::AltModifier);
    EXPECT_NE(stage.runtime.loaded<Cheats>(), nullptr);
    EXPECT_FALSE(game.Text11.visible());
    game.Command4.hide();  // as on the start screen
    QTest::keyClick(&window(game), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(widget(game.Text11).isVisible());
}

TEST_F(QtViewTest, AltAndALetterInTheCheatBoxPressesItsButtonAndIsNeverTyped) {
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400);
    click(game.Commanda);  // question 1: D is right, so this loses
    ASSERT_TRUE(game.Command1.visible());
    QTest::keyClick(&window(game), Qt::Key_C);
    auto& box = static_cast<QLineEdit&>(widget(game.Text11));
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClicks(&box, "qzc");
    QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(game.Image1.visible()) << "Nochmal was pressed";
    EXPECT_EQ(game.Text11.text(), "qzc");
    // A letter that no button takes is not typed either: it would complete a code here.
    QTest::keyClick(&window(game), Qt::Key_C);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClicks(&box, "hance");
    QTest::keyClick(&box, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(game.Text11.text(), "qzchance");
    EXPECT_EQ(box.text(), "qzchance");
    EXPECT_EQ(game.Text5.text(), "0") << "no code was applied";
}

TEST_F(QtViewTest, AClickOnTheFormsBackgroundLeavesTheKeysInTheCheatBox) {
    auto& game = stage.show<QXNurvo>();
    qt::FormWindow& w = window(game);
    QTest::keyClick(&w, Qt::Key_C);
    auto& box = static_cast<QLineEdit&>(widget(game.Text11));
    // The keys are sent to the window, which hands them to whatever has Qt's focus.
    auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(w.windowHandle(), *c);
    };
    QTest::mouseClick(&box, Qt::LeftButton);
    type("ab");
    const QPoint background(300, 160);
    ASSERT_EQ(w.childAt(background), nullptr);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, background);
    type("cd");
    EXPECT_EQ(game.Text11.text(), "abcd");
    EXPECT_EQ(box.text(), "abcd");
}

TEST_F(QtViewTest, AScreenReaderWritesIntoTheCheatBoxOnlyAsTypingAndNotIntoTheCountdownOrTheWinnings) {
    struct Case {
        const char* way;
        std::function<void(QAccessibleInterface&, const QString&)> write;
    };
    const Case ways[] = {
        {"its value", [](QAccessibleInterface& a, const QString& t) { a.setText(QAccessible::Value, t); }},
        // The cheat box must take it, as "Mehr Zeit" shows; a box that offers
        // no editable text cannot be written this way at all.
        {"its editable text",
         [](QAccessibleInterface& a, const QString& t) {
             if (QAccessibleEditableTextInterface* e = a.editableTextInterface()) e->insertText(0, t);
         }},
    };
    for (const Case& c : ways) {
        auto& game = stage.show<QXNurvo>();
        QTest::keyClick(&window(game), Qt::Key_C);
        EXPECT_EQ(accessible(game.Text11)->text(QAccessible::Name), "Cheat-Kasten") << "a German name";
        c.write(*accessible(game.Text11), "qzslow");
        EXPECT_EQ(game.Label1.caption(), "Mehr Zeit") << c.way;
        EXPECT_EQ(game.Timer5.interval(), 2000) << c.way;
        EXPECT_FALSE(game.Text11.visible()) << c.way;
        stage.random.queued = {0.0, 0.0};
        click(game.Image1);
        for (TextBox* cell : {&game.Text10, &game.Text2}) {
            const std::string before = cell->text();
            EXPECT_TRUE(accessible(*cell)->state().readOnly) << cell->name();
            c.write(*accessible(*cell), "99");
            EXPECT_EQ(cell->text(), before) << cell->name() << ", " << c.way;
            EXPECT_EQ(static_cast<QLineEdit&>(widget(*cell)).text().toStdString(), before) << cell->name() << ", " << c.way;
        }
        stage.runtime.unload(game);
    }
}

TEST_F(QtViewTest, QtsFocusAndTheBusFollowTheModelsFocusAndTheReadingFocus) {
    auto& game = stage.show<QXNurvo>();
    qt::FormWindow& w = window(game);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto focused = [&](const Control& c) {
        const QAccessible::State s = accessible(c)->state();
        return w.focusWidget() == &widget(c) && s.focused && s.focusable;
    };
    const QImage unfocused = widget(game.Image1).grab().toImage();
    QTest::keyClick(&w, Qt::Key_Tab);
    EXPECT_TRUE(focused(game.Image1));
    EXPECT_EQ(accessible(game.Image1)->role(), QAccessible::Button);
    // The start picture reads what the screen says: the greeting, a code's confirmation.
    EXPECT_EQ(accessible(game.Image1)->text(QAccessible::Description), "Willkommen bei QX Nurvo");
    EXPECT_NE(widget(game.Image1).grab().toImage(), unfocused) << "the reading focus is drawn";
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focused(game.Image4));
    EXPECT_EQ(widget(game.Image1).grab().toImage(), unfocused);
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    stage.random.queued = {0.0, 0.0};
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    stage.clock.advance(2400);
    // The new question comes up with the first answer focused and described by
    // the question's number, the winnings and the question; the other answers
    // are named alone, so a Tab among them does not read the question again.
    EXPECT_TRUE(focused(game.Commanda));
    EXPECT_EQ(accessible(game.Commanda)->text(QAccessible::Description).toStdString(),
              "1.Frage. Dein Gewinn: Bisher nichts. " + std::string(game.questions().question(1).text));
    // Keys pressed on a focused button reach the model's keys.
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focused(game.Commandd));
    EXPECT_EQ(accessible(game.Commandd)->text(QAccessible::Description), "");
    stage.clock.advance(Runtime::kKeyGuardMs);
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);  // question 1: D is right
    EXPECT_EQ(stage.messages.shown, (std::vector<std::string>{"Richtig, weiter zur nächsten Frage"}));
    EXPECT_TRUE(focused(game.Command2));
    // The reading focus on a picture while a button holds the focus: Qt and
    // the bus follow the picture, and only the picture wears a focus mark.
    const QImage nextMarked = widget(game.Command2).grab().toImage();
    const QImage optionUnmarked = widget(game.Image4).grab().toImage();
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(game.focus(), &game.Command2);
    EXPECT_TRUE(focused(game.Image4));
    EXPECT_FALSE(accessible(game.Command2)->state().focused);
    EXPECT_NE(widget(game.Command2).grab().toImage(), nextMarked) << "the button still draws its focus";
    EXPECT_NE(widget(game.Image4).grab().toImage(), optionUnmarked) << "the picture draws no frame";
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focused(game.Command2));
    EXPECT_EQ(widget(game.Command2).grab().toImage(), nextMarked);
    EXPECT_EQ(widget(game.Image4).grab().toImage(), optionUnmarked);
    // A control that is not described reads no description, not even its tooltip.
    EXPECT_EQ(accessible(game.Image4)->text(QAccessible::Description), "");
}

// Counts the times a widget is shown: a screen reader hears a notification as it comes into view.
struct ShowCounter : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

TEST_F(QtViewTest, TheCountdownIsAnnouncedAtTenAndFiveAndWhenTheTimeRunsOut) {
    auto& game = stage.show<QXNurvo>();
    QWidget* announcer = this->announcer(game);
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->size(), QSize(0, 0)) << "nobody sees it";
    ShowCounter counter;
    announcer->installEventFilter(&counter);
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400 + 19 * 1000);
    EXPECT_EQ(game.Text10.text(), "11");
    const int framesTold = counter.shows;
    struct Moment {
        int ms;
        const char* words;
        int shows;  // each announcement comes into view once
    };
    for (Moment m : {Moment{1000, "Zeit: noch 10", 1}, {4000, "Zeit: noch 10", 1}, {1000, "Zeit: noch 5", 2},
                     {5000, "Zeit abgelaufen", 3}}) {
        stage.clock.advance(m.ms);
        EXPECT_EQ(said(announcer), m.words) << "countdown at " << game.Text10.text();
        EXPECT_EQ(counter.shows - framesTold, m.shows) << "countdown at " << game.Text10.text();
    }
    EXPECT_EQ(game.Label1.caption(), "Verloren");
}

TEST_F(QtViewTest, TheThreeDialogsAreToldAsDialogsAndTheEndWindowByItsCreditLine) {
    auto role = [&](Form& f) {
        f.show();
        return QAccessible::queryAccessibleInterface(&window(f))->role();
    };
    for (Form* f : std::initializer_list<Form*>{&stage.runtime.form<Info>(), &stage.runtime.form<Regeln>(),
                                                &stage.runtime.form<Cheats>()})
        EXPECT_EQ(role(*f), QAccessible::Dialog) << f->name();
    for (Form* f : std::initializer_list<Form*>{&stage.runtime.form<QXNurvo>(), &stage.runtime.form<Start>()})
        EXPECT_NE(role(*f), QAccessible::Dialog) << f->name();
    auto& ende = stage.show<Ende>();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window(ende))->text(QAccessible::Name), "Ein Spiel von QX-Nurvo");
}

TEST_F(QtViewTest, TheIntroFrameIsAnnouncedWithItsPrizeEachTimeItComesIntoView) {
    auto& game = stage.show<QXNurvo>();
    QWidget* announcer = this->announcer(game);
    ASSERT_NE(announcer, nullptr);
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    EXPECT_EQ(said(announcer), "Bei der ersten Frage geht es um 100 Euro");
    stage.clock.advance(2400);
    click(game.Commandd);  // question 1: D is right
    stage.random.queued = {0.0, 0.0};
    click(game.Command2);
    EXPECT_EQ(said(announcer), "Bei der nächsten Frage geht es um 200 Euro");
}

TEST_F(QtViewTest, TheLostAndStartScreensReadTheirCaptionWithTheWinningsInSight) {
    auto& game = stage.show<QXNurvo>();
    auto description = [&](const Control& c) { return accessible(c)->text(QAccessible::Description).toStdString(); };
    EXPECT_EQ(description(game.Image1), "Willkommen bei QX Nurvo") << "the winnings are not in sight yet";
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400 + 30 * 1000);
    ASSERT_EQ(game.Label1.caption(), "Verloren");
    for (const Control* c : {&game.Command1, &game.Command3})
        EXPECT_EQ(description(*c), "Verloren. Dein Gewinn: 0 Euro") << c->name() << " after the time ran out";
    click(game.Command1);
    EXPECT_EQ(description(game.Image1), "Der nächste Versuch !!! Dein Gewinn: Bisher Nichts");
}

TEST_F(QtViewTest, InfosSeparatorIsEtchedGreyOverWhite) {
    auto& info = stage.show<Info>();
    const QImage image = window(info).grab().toImage();
    // Both lines run from 8 to 264 pixels on row 112; the white one is two pixels thick.
    struct Row {
        int y;
        const char* colour;
    };
    for (int x : {8, 100, 264})
        for (Row r : {Row{111, "#000000"}, {112, "#808080"}, {113, "#ffffff"}, {114, "#000000"}})
            EXPECT_EQ(image.pixelColor(x, r.y).name().toStdString(), r.colour) << x << ", " << r.y;
}

TEST_F(QtViewTest, TheCloseBoxUnloadsTheGameFormAndShowsTheEndWindow) {
    auto& game = stage.show<QXNurvo>();
    QPointer<QWidget> w = &window(game);
    w->close();
    EXPECT_EQ(stage.runtime.loaded<QXNurvo>(), nullptr);
    ASSERT_NE(stage.runtime.loaded<Ende>(), nullptr);
    EXPECT_TRUE(view.window(*stage.runtime.loaded<Ende>())->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the game window is gone with its form";
}

TEST_F(QtViewTest, AScreenReaderReadsTheQuestionTheAnswersTheCountdownAndTheWinnings) {
    auto& game = stage.show<QXNurvo>();
    auto role = [&](const Control& c) { return QAccessible::queryAccessibleInterface(&widget(c))->role(); };
    auto text = [&](const Control& c, QAccessible::Text t = QAccessible::Name) {
        return QAccessible::queryAccessibleInterface(&widget(c))->text(t).toStdString();
    };
    EXPECT_EQ(role(game.Image1), QAccessible::Button);
    EXPECT_EQ(text(game.Image1), "Los geht´s");
    EXPECT_EQ(role(game.Image2), QAccessible::Graphic);
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400);
    const catalog::Question& q = game.questions().question(1);
    EXPECT_EQ(role(game.Label1), QAccessible::StaticText);
    EXPECT_EQ(text(game.Label1), q.text);
    EXPECT_EQ(text(game.Label3), "1.Frage");
    const CommandButton* answers[] = {&game.Commanda, &game.Commandb, &game.Commandc, &game.Commandd};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(role(*answers[i]), QAccessible::Button);
        EXPECT_EQ(text(*answers[i]), q.answers[i]);
    }
    // The countdown and the winnings take no input: they read as captions,
    // named by what they show.
    for (const TextBox* box : {&game.Text10, &game.Text2}) EXPECT_EQ(role(*box), QAccessible::StaticText);
    EXPECT_EQ(text(game.Text10), "30");
    EXPECT_EQ(text(game.Text10, QAccessible::Value), "30");
    stage.clock.advance(1000);
    EXPECT_EQ(text(game.Text10), "29");
    EXPECT_EQ(text(game.Text2), "Bisher nichts");
    click(game.Commandd);
    EXPECT_EQ(text(game.Text2), "100 Euro");
    EXPECT_EQ(text(game.Text2, QAccessible::Value), "100 Euro");
    EXPECT_EQ(text(game.Command2), "Nächste Frage");
    // The dialogs read the same way; the version line of two words, which a
    // screen reader leaves out as a dialog opens, is read with the title.
    auto& info = stage.show<Info>();
    EXPECT_EQ(text(info.lblTitle), "QX Nurvo - Die Kwelda Show, Version 1.2");
    EXPECT_EQ(role(info.cmdOK), QAccessible::Button);
    EXPECT_EQ(text(info.cmdOK), "OK");
}

TEST_F(QtViewTest, EveryControlAClickReachesAHandlerThroughCanBePressedByAScreenReader) {
    auto& game = stage.show<QXNurvo>();
    stage.runtime.click(game.Image4);  // the option panel shows its pictures and links
    const QString pressName = QAccessibleActionInterface::pressAction();
    for (const Control* c : std::initializer_list<const Control*>{&game.Image1, &game.Image4, &game.Image5,
                                                                    &game.Image6, &game.Image8, &game.Label6,
                                                                    &game.Label7, &game.Commanda, &game.Command3})
        EXPECT_EQ(actions(*c)->actionNames(), QStringList{pressName}) << c->name();
    for (const Control* c : std::initializer_list<const Control*>{&game.Image2, &game.Image7, &game.Label1,
                                                                    &game.Frame2})
        EXPECT_FALSE(actions(*c)->actionNames().contains(pressName)) << c->name();
    EXPECT_EQ(actions(game.Command3)->keyBindingsForAction(pressName), QStringList{"Alt+E"});
    // The panel disables the start picture behind it; the answers wait for the first question.
    EXPECT_TRUE(accessible(game.Image1)->state().disabled);
    EXPECT_FALSE(accessible(game.Image8)->state().disabled);
    EXPECT_TRUE(accessible(game.Commanda)->state().disabled);
    // A link reads as the word it stands for while its letters build themselves up.
    stage.clock.advance(2000);
    EXPECT_EQ(game.Label6.caption(), "");
    EXPECT_EQ(accessible(game.Label6)->text(QAccessible::Name), "Infos");
    EXPECT_EQ(accessible(game.Label6)->role(), QAccessible::Button);
    press(game.Label6);
    EXPECT_NE(stage.runtime.loaded<Info>(), nullptr);
}

TEST_F(QtViewTest, PressingAPictureClicksItThroughTheRuntimeAndIsRefusedWhereAClickIs) {
    struct Case {
        const char* situation;
        std::function<void(QXNurvo&)> arrange;
        bool starts;
    };
    const Case cases[] = {
        {"shown and enabled", [](QXNurvo&) {}, true},
        {"hidden", [](QXNurvo& g) { g.Image1.hide(); }, false},
        {"disabled", [](QXNurvo& g) { g.Image1.setEnabled(false); }, false},
        // The panel disables the picture it covers; enabled again, only the cover is in the way.
        {"covered by the option panel",
         [this](QXNurvo& g) {
             stage.runtime.click(g.Image4);
             g.Image1.setEnabled(true);
         },
         false},
    };
    for (const Case& c : cases) {
        auto& game = stage.show<QXNurvo>();
        c.arrange(game);
        stage.random.queued = {0.0, 0.0};
        press(game.Image1);
        EXPECT_EQ(game.Frame1.visible(), c.starts) << c.situation;
        stage.runtime.unload(game);
    }
}

TEST_F(QtViewTest, PressingAnAnswerGoesThroughTheRuntimeAndNothingIsPressedWhileTheVerdictIsOpen) {
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};
    press(game.Image1);
    press(game.Commandd);
    EXPECT_TRUE(stage.messages.shown.empty()) << "the intro frame covers the answers";
    stage.clock.advance(2400);
    // The box is modal: its event loop runs the presses made while it is open.
    stage.messages.onShow = [&](const std::string&) { press(game.Commanda); };
    press(game.Commandd);  // question 1: D is right
    EXPECT_EQ(stage.messages.shown, (std::vector<std::string>{"Richtig, weiter zur nächsten Frage"}));
    EXPECT_EQ(game.Text2.text(), "100 Euro");
}

TEST_F(QtViewTest, TabWalksTheButtonsAndSpacePressesTheFocusedOne) {
    auto& game = stage.show<QXNurvo>();
    stage.random.queued = {0.0, 0.0};
    click(game.Image1);
    stage.clock.advance(2400);
    QTest::keyClick(&window(game), Qt::Key_Tab);
    EXPECT_EQ(game.focus(), &game.Commanda);
    QTest::keyClick(&window(game), Qt::Key_Tab);
    EXPECT_EQ(game.focus(), &game.Commandd) << "the tab order runs A, D, C, B";
    QTest::keyClick(&window(game), Qt::Key_Space);
    EXPECT_EQ(stage.messages.shown, (std::vector<std::string>{"Richtig, weiter zur nächsten Frage"}));
    auto& info = stage.show<Info>();
    QTest::keyClick(&window(info), Qt::Key_Escape);
    EXPECT_EQ(stage.runtime.loaded<Info>(), nullptr);
}

TEST_F(QtViewTest, TheHandPointerShowsOverItsControlsAndTheFormsShowTheirIcons) {
    auto& game = stage.show<QXNurvo>();
    stage.runtime.click(game.Image4);  // the option panel shows the rest of them
    for (const Control* c : std::initializer_list<const Control*>{&game.Image1, &game.Image4, &game.Image5,
                                                                    &game.Image6, &game.Image8, &game.Label6,
                                                                    &game.Label7})
        EXPECT_EQ(widget(*c).cursor().shape(), Qt::BitmapCursor) << c->name();
    for (const Control* c : std::initializer_list<const Control*>{&game.Image2, &game.Image7, &game.Label1})
        EXPECT_EQ(widget(*c).cursor().shape(), Qt::ArrowCursor) << c->name();
    const QCursor pointer = widget(game.Image1).cursor();
    EXPECT_EQ(pointer.hotSpot(), QPoint(12, 1));
    EXPECT_EQ(pointer.pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(window(game).windowIcon().isNull());
    EXPECT_EQ(window(game).windowIcon().availableSizes().value(0), QSize(32, 32));
}

// The pointer is the file the program hands the view; where no such file is
// among the resources, the desktop's pointing hand stands in.
TEST(QtViewPointerTest, ThePointerComesFromTheFileTheViewIsHanded) {
    Stage stage;
    qt::QtView view(stage.runtime, "pictures/no_such_pointer.cur");
    auto& game = stage.show<QXNurvo>();
    EXPECT_EQ(view.widget(game.Image1)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view.widget(game.Image2)->cursor().shape(), Qt::ArrowCursor);
}

// Every window as its form asks for it, on the model and on the screen: the
// caption, the client size, the border, whether the player can move it, and
// whether it has a button in the task bar.
TEST_F(QtViewTest, EachWindowHasItsCaptionSizeBorderAndTaskBarAndMovesOnlyIfItMay) {
    struct Expected {
        Form& (*load)(Runtime&);
        const char* caption;
        Twips width, height;
        BorderKind border;
        bool movable, inTaskbar;
    };
    const Expected forms[] = {
        {formOf<Start>, "Willkommen bei QX Nurvo - Die Kwelda Show", 6075, 6120, BorderKind::FixedDialog, true, true},
        {formOf<QXNurvo>, "QX Nurvo - Die Kwelda Show", 8370, 7365, BorderKind::FixedSingle, false, true},
        {formOf<Info>, "Info", 5670, 3540, BorderKind::FixedSingle, true, false},
        {formOf<Regeln>, "Regeln", 5820, 5565, BorderKind::FixedSingle, true, false},
        {formOf<Cheats>, "QX Nurvo - Cheats", 6465, 6450, BorderKind::FixedSingle, true, false},
        {formOf<Ende>, "", 5430, 4095, BorderKind::None, false, false},
    };
    for (const Expected& e : forms) {
        Form& f = e.load(stage.runtime);
        SCOPED_TRACE(f.name());
        f.show();
        EXPECT_EQ(f.caption(), e.caption);
        EXPECT_EQ(f.width(), e.width);
        EXPECT_EQ(f.height(), e.height);
        EXPECT_EQ(f.border(), e.border);
        EXPECT_EQ(f.movable(), e.movable);
        EXPECT_EQ(f.showInTaskbar(), e.inTaskbar);

        qt::FormWindow& w = window(f);
        EXPECT_EQ(w.windowTitle().toStdString(), e.caption);
        const QSize size(e.width / kTwipsPerPixel, e.height / kTwipsPerPixel);
        EXPECT_EQ(w.minimumSize(), size);
        EXPECT_EQ(w.maximumSize(), size) << "the player cannot resize it";
        const Qt::WindowFlags flags = w.windowFlags();
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), e.border == BorderKind::None);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), e.border == BorderKind::FixedSingle);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w.windowType() == Qt::Tool, !e.inTaskbar);
        // A window that may not move goes back to where it stood.
        const QPoint home = w.pos();
        w.move(home + QPoint(40, 30));
        QCoreApplication::processEvents();
        const QPoint moved = w.pos() - home;
        EXPECT_EQ(std::pair(moved.x(), moved.y()), e.movable ? std::pair(40, 30) : std::pair(0, 0));
    }
}

// The model's change reaches the screen by itself: after one property write
// and the events it posts, the window's pixels as the screen holds them (its
// backing store, filled only by the paints since it was shown) are those of a
// fresh drawing of the whole window.
struct ScreenChange {
    const char* name;
    Form& (*load)(Runtime&);
    void (*write)(Form&);
};

class ScreenUpdate : public QtViewTest, public ::testing::WithParamInterface<ScreenChange> {};

TEST_P(ScreenUpdate, ASinglePropertyChangeReachesTheScreen) {
    auto onScreen = [](QWidget& w) {
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto drawnAfresh = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto differingPixels = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    Form& f = GetParam().load(stage.runtime);
    f.show();
    QWidget& w = window(f);
    QCoreApplication::processEvents();
    const QImage before = onScreen(w);
    ASSERT_EQ(differingPixels(before, drawnAfresh(w)), 0);
    GetParam().write(f);
    QCoreApplication::processEvents();
    const QImage after = drawnAfresh(w);
    ASSERT_GT(differingPixels(after, before), 0) << "the change is to be seen";
    EXPECT_EQ(differingPixels(onScreen(w), after), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenUpdate,
    ::testing::Values(
        ScreenChange{"ButtonBackColor", formOf<Info>, [](Form& f) { static_cast<Info&>(f).cmdOK.setBackColor(0x000000FF); }},
        ScreenChange{"LabelCaption", formOf<Info>, [](Form& f) { static_cast<Info&>(f).lblVersion.setCaption("Version 9.9"); }},
        ScreenChange{"LabelForeColor", formOf<QXNurvo>,
                     [](Form& f) { static_cast<QXNurvo&>(f).Label1.setForeColor(0x0000FF00); }},
        ScreenChange{"FormBackColor", formOf<QXNurvo>, [](Form& f) { f.setBackColor(0x00FF0000); }}),
    [](const ::testing::TestParamInfo<ScreenChange>& p) { return std::string(p.param.name); });

TEST_F(QtViewTest, TheEndWindowShrinksFromBelowWithItsTopEdgeFixed) {
    auto& game = stage.show<QXNurvo>();
    stage.runtime.close(game);
    Ende& end = *stage.runtime.loaded<Ende>();
    qt::FormWindow& w = window(end);
    EXPECT_EQ(w.size(), QSize(362, 273));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    const int top = w.geometry().top();
    stage.clock.advance(2400);
    EXPECT_EQ(w.height(), 169);
    EXPECT_EQ(w.geometry().top(), top);
}

}  // namespace
}  // namespace qx::test

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qx::qt::useLiberationSans2();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
