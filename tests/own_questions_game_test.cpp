// A game played from a file of own questions, as written, as a spreadsheet
// saves it, and numbered by level: the handlers ask the catalog as ever and
// get the file's questions and right letters.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The example numbered by level instead: "Stufe" for the header's "Nummer",
// and each number's level in its place.
std::string numberedByLevel() {
    std::istringstream in(readAll(QX_SOURCE_DIR "/catalog/examples/beispiel.csv"));
    std::string out, line;
    std::getline(in, line);
    out += "\"Stufe\"" + line.substr(line.find(';')) + "\n";
    while (std::getline(in, line)) {
        const std::size_t separator = line.find(';');
        out += std::to_string(catalog::levelOf(std::stoi(line.substr(0, separator)))) + line.substr(separator) + "\n";
    }
    return out;
}

class OwnFileGame : public GameTest, public ::testing::WithParamInterface<const char*> {};

// The file's questions in their levels, and the file's right letters: for
// ten of these numbers the built-in answer key says another.
TEST_P(OwnFileGame, IsPlayedToTheWinScreen) {
    const std::string name = GetParam();
    const catalog::QuestionFile file = catalog::readQuestionFile(
        name == "by level" ? numberedByLevel() : readAll(QX_SOURCE_DIR "/catalog/examples/" + name));
    ASSERT_EQ(file.faults.size(), 0u) << catalog::describe(file.faults[0]);
    const catalog::Source example = file.source();
    const catalog::UseSource use(example);
    start(0.3, 0.7);
    endIntro();
    for (int level = 1; level <= catalog::kLevels; ++level) {
        ASSERT_EQ(example.numbersOf(level).size(), 1u) << level;
        const catalog::Question& q = example.question(example.numbersOf(level)[0]);
        EXPECT_EQ(game.Text4.number(), q.number);
        EXPECT_EQ(game.Label1.caption(), q.text);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons()[i]->caption(), q.answers[i]) << q.number;
        ASSERT_TRUE(stage.runtime.click(button(q.right)));
        ASSERT_EQ(game.Text3.number(), level) << "question " << q.number << " was not taken as right";
        if (level < catalog::kLevels) next(0.999, 0.5);
    }
    EXPECT_EQ(stage.messages.shown.back(), "Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
    EXPECT_EQ(game.Label1.caption(), "Super, du hast alle 15 Fragen richtig beantwortet");
    EXPECT_EQ(game.Text2.text(), "Kwelda");
}

INSTANTIATE_TEST_SUITE_P(Examples, OwnFileGame, ::testing::Values("beispiel.tsv", "beispiel.csv", "by level"));

}  // namespace
}  // namespace qx::test
