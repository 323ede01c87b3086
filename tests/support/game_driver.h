#pragma once

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "game/qxnurvo.h"
#include "support/stage.h"

namespace qx::test {

// The right letter of the question on screen. With no question there (a
// fault), the test fails here with a message instead of reading outside the
// catalog, and goes on with A.
inline char rightLetterOnScreen(const QXNurvo& g) {
    const int n = g.Text4.number();
    const bool asked = n >= 1 && n <= catalog::kQuestions;
    EXPECT_TRUE(asked) << "no question on screen: Text4 holds \"" << g.Text4.text() << '"';
    return asked ? g.questions().question(n).right : 'A';
}

// Plays the game form the way a player does, through the runtime's input,
// with the built-in questions or those of `questions`, which must outlive the test.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(const catalog::Source& questions = catalog::Source::builtIn())
        : stage(questions), game(stage.show<QXNurvo>()) {}

    // Clicks "Los geht´s" with the given layout and question draws.
    void start(double layoutR = 0.0, double questionR = 0.0) {
        stage.random.queued = {layoutR, questionR};
        ASSERT_TRUE(stage.runtime.click(game.Image1));
    }
    void endIntro() { stage.clock.advance(3 * 800); }
    CommandButton& button(char letter) { return *buttons()[letter - 'A']; }
    std::array<CommandButton*, 4> buttons() { return {&game.Commanda, &game.Commandb, &game.Commandc, &game.Commandd}; }
    char rightLetter() { return rightLetterOnScreen(game); }
    char wrongLetter() { return rightLetter() == 'A' ? 'B' : 'A'; }
    void answerRight() { ASSERT_TRUE(stage.runtime.click(button(rightLetter()))); }
    void answerWrong() { ASSERT_TRUE(stage.runtime.click(button(wrongLetter()))); }
    CommandButton& nextButton() { return game.Command2.visible() ? game.Command2 : game.Command5; }
    // Puts the next question with the visible next-question button and lets its intro frame pass.
    void next(double questionR = 0.0, double layoutR = 0.0) {
        stage.random.queued = {questionR, layoutR};
        ASSERT_TRUE(stage.runtime.click(nextButton()));
        endIntro();
    }
    // From a fresh start, answers right up to the given level and puts the
    // question of that level on screen.
    void playTo(int level) {
        start();
        endIntro();
        for (int l = 0; l < level; ++l) {
            answerRight();
            next();
        }
    }
    void typeCheat(std::string_view code) {
        ASSERT_TRUE(stage.runtime.pressKey(game, keys::kC));
        ASSERT_TRUE(stage.runtime.type(game.Text11, code));
    }

    Stage stage;
    QXNurvo& game;
};

}  // namespace qx::test
