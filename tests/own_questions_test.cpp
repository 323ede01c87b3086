// The full check of a file of own questions: besides the rules of the file,
// every text must fit on the game form, measured as the built-in catalog is.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "app/startup.h"
#include "fragen/fault_window.h"
#include "fragen/own_questions.h"

namespace qx::test {
namespace {

std::vector<std::string> messages(const catalog::QuestionFile& file) {
    std::vector<std::string> out;
    for (const catalog::Fault& f : file.faults) out.push_back(catalog::describe(f));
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

}  // namespace
}  // namespace qx::test
