// The full check of a file of own questions: besides the rules of the file,
// every text must fit on the game form, measured as the built-in catalog is.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fragen/own_questions.h"

namespace qx::test {
namespace {

std::vector<std::string> messages(const catalog::QuestionFile& file) {
    std::vector<std::string> out;
    for (const catalog::Fault& f : file.faults) out.push_back(catalog::describe("fragen.tsv", f));
    return out;
}

TEST(OwnQuestions, TheExampleFileIsAllFine) {
    const catalog::QuestionFile file = fragen::checkQuestionFile(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv");
    EXPECT_EQ(messages(file), std::vector<std::string>{});
    EXPECT_EQ(fragen::allFine(file), "15 Fragen in 15 Stufen, alles in Ordnung");
}

TEST(OwnQuestions, ATextThatDoesNotFitIsAFaultOfItsLineAmongTheOthers) {
    std::ifstream in(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 16u);
    lines[3] = "41\tWie heißt der längste Knochen im Körper?\tElle\tSchienbein\tOberschenkelknochen\tSpeiche\tC";
    lines[5] = "81\tZu kurz?\tSauerstoff\tKohlendioxid\tStickstoff\tHelium\tB";
    // 99 characters, but in wide letters: two words to a line, five lines.
    std::string wide = "WMWMWMWMWM";
    for (int i = 0; i < 8; ++i) wide += " WMWMWMWMWM";
    lines[6] = "101\t" + wide + "?\t1987\t1989\t1991\t1990\tB";
    const auto path = std::filesystem::temp_directory_path() / ("qx-own-" + std::to_string(::getpid()) + ".tsv");
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines) out << l << '\n';
    }
    const std::vector<std::string> said = messages(fragen::checkQuestionFile(path));
    std::filesystem::remove(path);
    const std::vector<std::string> starts = {
        "fragen.tsv:4: Antwort C passt nicht auf ihren Knopf",
        "fragen.tsv:6: Die Frage hat 8 Zeichen, erlaubt sind 18 bis 105",
        "fragen.tsv:7: Die Frage passt nicht in ihr Feld auf dem Bildschirm",
    };
    ASSERT_EQ(said.size(), starts.size()) << ::testing::PrintToString(said);
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(said[i].substr(0, starts[i].size()), starts[i]);
}

}  // namespace
}  // namespace qx::test
