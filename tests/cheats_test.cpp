// The cheat entry box, the five codes and the two colour themes.
#include <gtest/gtest.h>

#include "screens/dialogs.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

struct Code {
    const char* code;
    const char* confirmation;
};
const Code kCodes[] = {{"qzkicker", "Bayern München"},
                       {"qzcartoonix", "Southpark"},
                       {"qzslow", "Mehr Zeit"},
                       {"qzchances", "Du darfst 2 Fragen falsch beantworten"},
                       {"qzwobble", "Wackel-Button"}};

TEST_F(GameTest, EachCodeTakesEffectAtItsLastLetterAndClosesTheBox) {
    for (const Code& c : kCodes) {
        ASSERT_TRUE(stage.runtime.pressKey(game, keys::kC));
        const std::string code = c.code;
        ASSERT_TRUE(stage.runtime.type(game.Text11, code.substr(0, code.size() - 1)));
        EXPECT_NE(game.Label1.caption(), c.confirmation) << c.code;
        EXPECT_EQ(game.Text11.text(), code.substr(0, code.size() - 1));
        ASSERT_TRUE(stage.runtime.type(game.Text11, code.substr(code.size() - 1)));
        EXPECT_EQ(game.Label1.caption(), c.confirmation) << c.code;
        EXPECT_FALSE(game.Text11.visible());
        EXPECT_EQ(game.Text11.text(), "");
    }
    EXPECT_EQ(game.Timer5.interval(), 2000);
    EXPECT_EQ(game.Text5.text(), "2");
    EXPECT_TRUE(game.Timer6.enabled());
    // After a match, C shows an empty box.
    stage.runtime.pressKey(game, keys::kC);
    EXPECT_TRUE(game.Text11.visible());
    EXPECT_EQ(game.Text11.text(), "");
}

TEST_F(GameTest, CodesMatchOnlyExactlyAndAtTheKeystrokeThatCompletesThem) {
    struct Typed {
        const char* text;
        bool pasted;  // typed letter by letter, "qzslow " would match on its way
    };
    for (Typed t : {Typed{"QZSLOW", false}, {" qzslow", false}, {"Qzslow", false}, {"qzslow ", true},
                    {"qzslowqzslow", true}}) {
        Stage s;
        auto& g = s.show<QXNurvo>();
        s.runtime.pressKey(g, keys::kC);
        t.pasted ? s.runtime.edit(g.Text11, t.text) : s.runtime.type(g.Text11, t.text);
        EXPECT_EQ(g.Timer5.interval(), 1000) << t.text;
        EXPECT_EQ(g.Text11.text(), t.text) << "a text that is no code stays in the box";
    }
    // Editing a near miss until it equals the code applies it at that keystroke.
    stage.runtime.pressKey(game, keys::kC);
    stage.runtime.edit(game.Text11, "qzslow ");
    EXPECT_TRUE(stage.runtime.edit(game.Text11, "qzslow"));
    EXPECT_EQ(game.Timer5.interval(), 2000);
}

TEST_F(GameTest, APastedCodeAppliesAtOnceAndRunsTheReactionOnceMoreOnTheEmptyBox) {
    stage.runtime.pressKey(game, keys::kC);
    std::vector<std::string> seen;
    auto reaction = game.Text11.onChange;
    game.Text11.onChange = [&] {
        seen.push_back(game.Text11.text());
        reaction();
    };
    ASSERT_TRUE(stage.runtime.edit(game.Text11, "qzchances"));
    EXPECT_EQ(seen, (std::vector<std::string>{"qzchances", ""}));
    EXPECT_EQ(game.Text5.text(), "2");
}

TEST_F(GameTest, AltCShowsTheBoxOnTheStartScreenAndPressesCheatsOnTheWinScreen) {
    // No button on the start screen has C for its accelerator: the key reaches KeyDown, Alt and all.
    EXPECT_TRUE(stage.runtime.pressAccelerator(game, 'c'));
    EXPECT_TRUE(game.Text11.visible());
    playTo(14);
    answerRight();
    ASSERT_TRUE(game.Command4.reallyVisible());
    EXPECT_TRUE(stage.runtime.pressAccelerator(game, 'c'));
    EXPECT_NE(stage.runtime.loaded<Cheats>(), nullptr) << "\"&Cheats\" takes Alt+C";
    EXPECT_FALSE(game.Text11.visible());
}

TEST_F(GameTest, TheBoxIsHiddenButNotEmptiedByANewQuestion) {
    stage.runtime.pressKey(game, keys::kC);
    stage.runtime.type(game.Text11, "qzw");
    start();
    EXPECT_FALSE(game.Text11.visible());
    stage.runtime.pressKey(game, keys::kC);
    EXPECT_EQ(game.Text11.text(), "qzw");
}

struct Theme {
    Color form, answers, next, fields, label1, label3, label8, frame1;
    const char* caption;
    std::vector<std::string> pictures;
};
const Theme kFootball{0x00FF0000, 0x000000FF, 0x00FFFF80, 0x00FF0000, 0x000000FF, 0x00FFFF00, 0x00FFFF00, 0x000000C0,
                      "Bayern München", {"Image16", "Image17"}};

Theme themeOf(QXNurvo& g) {
    std::vector<std::string> pictures;
    for (Image* i : {&g.Image16, &g.Image17, &g.Image18, &g.Image19, &g.Image20, &g.Image21, &g.Image22, &g.Image23,
                     &g.Image24})
        if (i->visible()) pictures.push_back(i->name());
    for (CommandButton* b : {&g.Commandb, &g.Commandc, &g.Commandd}) EXPECT_EQ(b->backColor(), g.Commanda.backColor());
    EXPECT_EQ(g.Command5.backColor(), g.Command2.backColor());
    EXPECT_EQ(g.Text10.backColor(), g.Text2.backColor());
    return {g.backColor(), g.Commanda.backColor(), g.Command2.backColor(), g.Text2.backColor(), g.Label1.foreColor(),
            g.Label3.foreColor(), g.Label8.foreColor(), g.Frame1.backColor(), "", pictures};
}

void expectTheme(QXNurvo& g, const Theme& want) {
    const Theme got = themeOf(g);
    EXPECT_EQ(got.form, want.form);
    EXPECT_EQ(got.answers, want.answers);
    EXPECT_EQ(got.next, want.next);
    EXPECT_EQ(got.fields, want.fields);
    EXPECT_EQ(got.label1, want.label1);
    EXPECT_EQ(got.label3, want.label3);
    EXPECT_EQ(got.label8, want.label8);
    EXPECT_EQ(got.frame1, want.frame1);
    EXPECT_EQ(g.Label1.caption(), want.caption);
    EXPECT_EQ(got.pictures, want.pictures);
}

TEST_F(GameTest, TheCartoonThemeAfterTheFootballThemeKeepsOnlyWhatItDoesNotWrite) {
    typeCheat("qzkicker");
    expectTheme(game, kFootball);
    typeCheat("qzcartoonix");
    // Label3 and Label8 keep the football theme's cyan: the cartoon theme leaves them alone.
    expectTheme(game, {0x000040C0, 0x0000FFFF, 0x0000FF00, 0x000040C0, 0x00FFFF80, 0x00FFFF00, 0x00FFFF00, 0x000080FF,
                       "Southpark",
                       {"Image18", "Image19", "Image20", "Image21", "Image22", "Image23", "Image24"}});
}

TEST_F(GameTest, TheFootballThemeAfterTheCartoonThemeWritesAllOfItsColumn) {
    typeCheat("qzcartoonix");
    expectTheme(game, {0x000040C0, 0x0000FFFF, 0x0000FF00, 0x000040C0, 0x00FFFF80, 0x0000FF00, 0x00FF0000, 0x000080FF,
                       "Southpark",
                       {"Image18", "Image19", "Image20", "Image21", "Image22", "Image23", "Image24"}});
    typeCheat("qzkicker");
    expectTheme(game, kFootball);
}

TEST_F(GameTest, SpareStrikesHoldForTheNextGameOnly) {
    typeCheat("qzchances");
    playTo(0);
    answerWrong();
    EXPECT_EQ(game.Text5.text(), "3");
    // The next question comes from the same level, and its label keeps "1.Frage".
    next(0.5);
    EXPECT_EQ(game.Label3.caption(), "1.Frage");
    EXPECT_EQ(game.Text4.text(), "11");
    answerWrong();
    EXPECT_EQ(game.Text5.text(), "4");
    next();
    answerWrong();
    EXPECT_EQ(game.Label1.caption(), "Mit Cheat verloren, sehr schlecht");
    stage.runtime.click(game.Command1);
    EXPECT_EQ(game.Text5.text(), "0");
    playTo(0);
    answerWrong();
    EXPECT_EQ(game.Label1.caption(), "Verloren");
}

}  // namespace
}  // namespace qx::test
