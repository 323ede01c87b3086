// A game played from a file of own questions, as written, as a spreadsheet
// saves it, numbered by level, and from the workbook LibreOffice saved: the
// game form asks the source it was made with and gets the file's questions
// and right letters.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "catalog/zlib_inflate.h"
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

// A workbook that LibreOffice saved from the example: tests/libreoffice_test.sh
// names each one it saves here and runs these tests again.
const char* workbook() { return std::getenv("QX_WORKBOOK"); }

// The example as the test's name says; a file with faults fails the test here.
catalog::Source readExample(const std::string& name) {
    if (name == "workbook" && !workbook()) return catalog::Source::builtIn();  // the test is skipped
    const catalog::QuestionFile file =
        name == "workbook" ? catalog::loadQuestionFile(workbook(), catalog::zlibInflate)
                           : catalog::readQuestionFile(name == "by level" ? numberedByLevel()
                                                                          : readAll(QX_SOURCE_DIR "/catalog/examples/" + name));
    EXPECT_EQ(file.faults.size(), 0u) << (file.faults.empty() ? "" : catalog::describe(file.faults[0]));
    return file.source();
}

// The file is read before the game form is made with it, and outlives it.
struct ExampleFile : ::testing::WithParamInterface<const char*> {
    const catalog::Source example = readExample(GetParam());
};

class OwnFileGame : public ExampleFile, public GameTest {
protected:
    OwnFileGame() : GameTest(example) {}
    void SetUp() override {
        if (GetParam() == std::string("workbook") && !workbook())
            GTEST_SKIP() << "QX_WORKBOOK names no workbook; tests/libreoffice_test.sh names those LibreOffice saved";
    }
};

// The file's questions in their levels, and the file's right letters: for
// ten of these numbers the built-in answer key says another.
TEST_P(OwnFileGame, IsPlayedToTheWinScreen) {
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

// Two programs side by side, one with the file and one with the built-in
// table, each ask their own source only: nothing is shared between them.
TEST_P(OwnFileGame, AGameBesideItPlaysTheBuiltInQuestions) {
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

INSTANTIATE_TEST_SUITE_P(Examples, OwnFileGame,
                         ::testing::Values("beispiel.tsv", "beispiel.csv", "by level", "workbook"),
                         [](const auto& test) {
                             std::string name = test.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
