// The full check of a file of own questions: besides the rules of the file,
// every text must fit on the game form, measured as the built-in catalog is.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "app/startup.h"
#include "fragen/fault_window.h"
#include "fragen/own_questions.h"
#include "support/faults.h"

namespace qx::test {
namespace {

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
    // Said in characters a person can count, not in pixels.
    const std::vector<std::string> starts = {
        "Zeile 4 („Wie heißt der …“): Das Wort »Oberschenkelknochen« in Antwort C ist etwa 2 Zeichen zu breit für "
        "ihren Knopf",
        "Zeile 7 („WMWMWMWMWM WMWMWMWMWM WM…“): Die Frage ist etwa 10 Zeichen zu lang für ihr Feld",
    };
    ASSERT_EQ(said.size(), starts.size()) << ::testing::PrintToString(said);
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(said[i].substr(0, starts[i].size()), starts[i]);
}

// Started from the desktop, a broken file is listed in a window that speaks
// German throughout, Qt's own buttons included, and lets the player pick
// another file or check the mended one again.
TEST(OwnQuestions, TheFaultWindowOffersAnotherFileOrAnotherCheckInGerman) {
    QTranslator german;
    ASSERT_TRUE(app::loadQtTranslation(german, QLocale(QLocale::German, QLocale::Germany)))
        << "Qt's German translation (qt6-translations-l10n) is missing";
    QTranslator english;
    EXPECT_FALSE(app::loadQtTranslation(english, QLocale(QLocale::English, QLocale::UnitedKingdom)));
    catalog::QuestionFile file;
    file.encoding = "Windows-1252";
    file.separator = ';';
    for (int line = 2; line < 22; ++line) file.faults.push_back({line, "Antwort D ist leer", "Was ist …"});
    fragen::FaultWindow window("/home/lehrer/kaputt.csv", file);
    QCoreApplication::removeTranslator(&german);
    QMessageBox& box = window.box();
    EXPECT_EQ(box.text(), "kaputt.csv hat 20 Fehler und wird so nicht gespielt.");
    EXPECT_TRUE(box.informativeText().startsWith(
        "Gelesen als Windows-1252, die Spalten durch »;« getrennt\n\nZeile 2 („Was ist …“): Antwort D ist leer\n"));
    EXPECT_TRUE(box.informativeText().endsWith("… und 5 weitere (unter »Details«)"));
    std::vector<std::pair<std::string, fragen::FaultWindow::Choice>> buttons;
    for (QAbstractButton* b : box.buttons()) buttons.push_back({b->text().toStdString(), window.choiceOf(b)});
    using Choice = fragen::FaultWindow::Choice;
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, Choice>>{{"Schließen", Choice::Close},
                                                                     {"Details einblenden...", Choice::Close},
                                                                     {"Andere Datei wählen", Choice::ChooseAnother},
                                                                     {"Nochmal prüfen", Choice::CheckAgain}}))
        << ::testing::PrintToString(buttons);
}

// After the list of faults the player mends the file and checks it again, or
// picks another; the game gets the first good file, and nothing if the
// player gives up.
TEST(OwnQuestions, ThePlayerChecksAgainOrPicksAnotherFileUntilOneIsGood) {
    using Choice = fragen::FaultWindow::Choice;
    const std::string example = QX_SOURCE_DIR "/catalog/examples/beispiel.tsv";
    std::ifstream in(example, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto path = std::filesystem::temp_directory_path() / ("qx-again-" + std::to_string(::getpid()) + ".csv");
    auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; };
    std::string broken = good;
    broken.replace(broken.find("\tMerkur\t"), 8, "\tMerkur ist der erste Planet!\t");

    struct Case {
        const char* what;
        std::string first;                      // the file named at the start, "" for the dialog
        std::vector<std::string> chosen;        // what the file dialog gives, in turn
        std::vector<Choice> choices;            // what the player does about each faulty file
        std::optional<std::string> playedFrom;  // the file the game gets
        int reports;
    };
    const std::string mended = path.string();
    const Case cases[] = {
        {"mended in the spreadsheet and checked again", mended, {}, {Choice::CheckAgain}, mended, 1},
        {"another file picked", mended, {example}, {Choice::ChooseAnother}, example, 1},
        {"chosen in the dialog, broken, then another", "", {mended, example}, {Choice::ChooseAnother}, example, 1},
        {"the window closed", mended, {}, {Choice::Close}, std::nullopt, 1},
        {"the dialog cancelled after a broken file", mended, {""}, {Choice::ChooseAnother}, std::nullopt, 1},
        {"the dialog cancelled at once", "", {""}, {}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        write(broken);
        std::size_t chosen = 0, looked = 0;
        int reports = 0;
        const fragen::Player player{[&] { return chosen < c.chosen.size() ? c.chosen[chosen++] : std::string("?"); },
                                    [&](const std::string& name, const catalog::QuestionFile& file) {
                                        EXPECT_EQ(name, mended) << c.what;
                                        EXPECT_EQ(file.faults.size(), 1u) << c.what;
                                        // Whatever the player does, the file is mended meanwhile.
                                        write(good);
                                        return looked < c.choices.size() ? c.choices[looked++] : Choice::Close;
                                    }};
        std::string name = c.first;
        const auto file =
            fragen::checkUntilGood(name, player, [&](const std::string&, const catalog::QuestionFile&) { ++reports; });
        EXPECT_EQ(file.has_value(), c.playedFrom.has_value()) << c.what;
        if (file && c.playedFrom) {
            EXPECT_EQ(name, *c.playedFrom) << c.what;
            EXPECT_EQ(file->rows.size(), 15u) << c.what;
        }
        EXPECT_EQ(reports, c.reports) << c.what;
        EXPECT_EQ(chosen, c.chosen.size()) << c.what;
        EXPECT_EQ(looked, c.choices.size()) << c.what;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qx::test
