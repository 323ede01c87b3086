// A game played from a file of own questions: the game form asks the source
// it was made with and gets the file's questions and right letters.
#include <gtest/gtest.h>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

catalog::Source exampleFile() {
    const catalog::QuestionFile file = catalog::loadQuestionFile(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv");
    EXPECT_TRUE(file.faults.empty());
    return file.source();
}

// The file is read before the game form is made with it, and outlives it.
struct ExampleFile {
    const catalog::Source example = exampleFile();
};

class ExampleGame : protected ExampleFile, public GameTest {
protected:
    ExampleGame() : GameTest(example) {}
};

TEST_F(ExampleGame, IsPlayedToTheWinScreen) {
    start(0.3, 0.7);
    endIntro();
    for (int level = 1; level <= catalog::kLevels; ++level) {
        ASSERT_EQ(example.numbersOf(level).size(), 1u) << level;
        const catalog::Question& q = example.question(example.numbersOf(level)[0]);
        EXPECT_EQ(game.Text4.number(), q.number);
        EXPECT_EQ(game.Label1.caption(), q.text);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons()[i]->caption(), q.answers[i]) << q.number;
        // The file's letter; for ten of these numbers the built-in key says another.
        ASSERT_TRUE(stage.runtime.click(button(q.right)));
        ASSERT_EQ(game.Text3.number(), level) << "question " << q.number << " was not taken as right";
        if (level < catalog::kLevels) next(0.999, 0.5);
    }
    EXPECT_EQ(stage.messages.shown.back(), "Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
    EXPECT_EQ(game.Label1.caption(), "Super, du hast alle 15 Fragen richtig beantwortet");
    EXPECT_EQ(game.Text2.text(), "Kwelda");
}

// Two programs side by side, one with the file and one with the built-in
// table, each ask their own source only: nothing is shared between them.
TEST_F(ExampleGame, AGameBesideItPlaysTheBuiltInQuestions) {
    Stage builtIn;
    QXNurvo& other = builtIn.show<QXNurvo>();
    builtIn.random.queued = {0.0, 0.0};
    start(0.0, 0.0);
    ASSERT_TRUE(builtIn.runtime.click(other.Image1));
    const int fromFile = example.numbersOf(1)[0];
    EXPECT_EQ(game.Label1.caption(), example.question(fromFile).text);
    EXPECT_EQ(other.Label1.caption(), catalog::Source::builtIn().question(1).text);
    EXPECT_NE(game.Label1.caption(), other.Label1.caption());
}

}  // namespace
}  // namespace qx::test
