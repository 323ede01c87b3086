// A player's own question file: every rule and every kind of broken file is
// named with its line, what spreadsheets write is accepted, and the questions
// are drawn as the built-in ones are.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "support/question_files.h"

namespace qx::catalog {
namespace {

using test::messages;

const std::string kHeaderLine = "number\tquestion\ta\tb\tc\td\tright";

// One good row for each level, the question of level L numbered 20·(L - 1) + 1;
// the row of level L stands in line L + 1.
std::vector<std::string> goodRows() {
    std::vector<std::string> rows;
    for (int level = 1; level <= kLevels; ++level)
        rows.push_back(std::to_string(firstOfLevel(level)) + "\tWas ist die Antwort in Stufe " + std::to_string(level) +
                       "?\tRom\tParis\tWien\tBern\t" + "ABCD"[level % 4]);
    return rows;
}

std::string join(const std::vector<std::string>& rows, const std::string& end = "\n") {
    std::string out = kHeaderLine + end;
    for (const std::string& r : rows) out += r + end;
    return out;
}

// The good file with the row in `line` (2 for level 1) replaced.
std::string withLine(int line, const std::string& row) {
    std::vector<std::string> rows = goodRows();
    rows[static_cast<std::size_t>(line - 2)] = row;
    return join(rows);
}

// The good file with one more row, in line 17.
std::string withExtra(const std::string& row) {
    std::vector<std::string> rows = goodRows();
    rows.push_back(row);
    return join(rows);
}

std::string withoutLevels(std::initializer_list<int> levels) {
    std::vector<std::string> rows;
    const std::vector<std::string> all = goodRows();
    for (int level = 1; level <= kLevels; ++level)
        if (std::find(levels.begin(), levels.end(), level) == levels.end())
            rows.push_back(all[static_cast<std::size_t>(level - 1)]);
    return join(rows);
}

const std::string kQuestion = "\tWas ist die Antwort in Stufe 2?\t";

// The good file with the answers and right letter of level 2, in line 3, replaced.
std::string level2(const std::string& answers) { return withLine(3, "21" + kQuestion + answers); }
// The good file with a row of good texts and the given number in line 17.
std::string numbered(const std::string& number) { return withExtra(number + kQuestion + "Rom\tParis\tWien\tBern\tA"); }

TEST(QuestionFile, NamesEachFaultWithItsLineAndRule) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // the one fault, as far as it is given
    };
    const std::string good = join(goodRows());
    const Case cases[] = {
        {"answer too long", level2("Rom\t" + std::string(31, 'x') + "\tWien\tBern\tA"),
         "fragen.tsv:3: Antwort B hat 31 Zeichen, erlaubt sind 1 bis 27"},
        {"question too short", withLine(3, "21\tWas ist das?\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:3: Die Frage hat 12 Zeichen, erlaubt sind 18 bis 105"},
        {"question too long, counted in characters",
         withLine(
             3, "21\t" +
                    [] {
                        std::string s;
                        for (int i = 0; i < 106; ++i) s += "ä";
                        return s;
                    }() +
                    "\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:3: Die Frage hat 106 Zeichen, erlaubt sind 18 bis 105"},
        {"ampersand", level2("Rom\tParis\tWien & Graz\tBern\tA"), "fragen.tsv:3: Antwort C enthält »&«"},
        {"quotation mark", withLine(3, "21\tWer sang \"Yesterday\"?!?!?!\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:3: Die Frage enthält Anführungszeichen"},
        {"blank at the end", level2("Rom \tParis\tWien\tBern\tA"),
         "fragen.tsv:3: Antwort A hat Leerzeichen am Anfang oder Ende"},
        {"empty answer", level2("Rom\tParis\tWien\t\tA"), "fragen.tsv:3: Antwort D ist leer"},
        {"control character", withLine(3, "21\tWas ist die\x01 Antwort hier?\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:3: Die Frage enthält ein Steuerzeichen"},
        {"repeated answer", level2("Rom\tParis\tRom\tBern\tA"),
         "fragen.tsv:3: Antwort C ist dieselbe wie Antwort A (»Rom«)"},
        {"right letter not A-D", level2("Rom\tParis\tWien\tBern\tE"),
         "fragen.tsv:3: Der richtige Buchstabe muss A, B, C oder D sein, nicht »E«"},
        {"right letter in small print", level2("Rom\tParis\tWien\tBern\ta"),
         "fragen.tsv:3: Der richtige Buchstabe muss A, B, C oder D sein, nicht »a«"},
        {"right letter missing", level2("Rom\tParis\tWien\tBern\t"), "fragen.tsv:3: Der richtige Buchstabe fehlt"},
        {"terminal codes in a quote", level2("Rom\tParis\tWien\tBern\t\x1b[2J"),
         "fragen.tsv:3: Der richtige Buchstabe muss A, B, C oder D sein, nicht »?[2J«"},
        {"right answer is /", level2("Rom\t/\tWien\t/\tB"), "fragen.tsv:3: Die richtige Antwort B ist »/«"},
        {"a column missing", withExtra("22" + kQuestion + "Rom\tParis\tWien\tBern"),
         "fragen.tsv:17: Die Zeile hat 6 Spalten, eine Frage hat 7"},
        {"a column too many", withExtra("22" + kQuestion + "Rom\tParis\tWien\tBern\tA\tB"),
         "fragen.tsv:17: Die Zeile hat 8 Spalten, eine Frage hat 7"},
        {"the only question of a level a column short", level2("Rom\tParis\tWien\tBern"),
         "fragen.tsv:3: Die Zeile hat 6 Spalten, eine Frage hat 7"},
        {"number not whole", numbered("21,5"), "fragen.tsv:17: Die Nummer »21,5« ist keine ganze Zahl von 1 bis 300"},
        {"number negative", numbered("-5"), "fragen.tsv:17: Die Nummer »-5« ist keine ganze Zahl von 1 bis 300"},
        {"number too big", numbered("301"), "fragen.tsv:17: Die Nummer »301« liegt nicht zwischen 1 und 300"},
        {"number far too big", numbered("0001" + std::string(40, '0')),
         "fragen.tsv:17: Die Nummer »000100000000000000000000000000…« liegt nicht zwischen 1 und 300"},
        {"number zero", numbered("000"), "fragen.tsv:17: Die Nummer »000« liegt nicht zwischen 1 und 300"},
        {"number twice, once with a leading zero", numbered("021"),
         "fragen.tsv:17: Die Nummer 21 steht schon in Zeile 3"},
        {"number twice", numbered("1"), "fragen.tsv:17: Die Nummer 1 steht schon in Zeile 2"},
        {"number missing", numbered(""), "fragen.tsv:17: Die Nummer ist leer"},
        {"empty line between questions",
         [] {
             auto r = goodRows();
             r.insert(r.begin() + 1, "");
             return join(r);
         }(),
         "fragen.tsv:3: Die Zeile ist leer"},
        {"a level without a question", withoutLevels({3}), "fragen.tsv: Stufe 3 (Nummern 41 bis 60) hat keine Frage"},
        {"levels without a question", withoutLevels({3, 4}),
         "fragen.tsv: Die Stufen 3 bis 4 (Nummern 41 bis 80) haben keine Frage"},
        {"empty file", "", "fragen.tsv: Die Datei ist leer"},
        {"only blank lines", "\n\r\n", "fragen.tsv: Die Datei ist leer"},
        {"only the header", kHeaderLine + "\n", "fragen.tsv: Die Datei enthält nur die Kopfzeile und keine Fragen"},
        {"wrong header", "Nummer\tFrage\tA\tB\tC\tD\tRichtig\n" + good.substr(kHeaderLine.size() + 1),
         "fragen.tsv:1: Die erste Zeile muss die Kopfzeile sein"},
        {"semicolons instead of tabs", "number;question;a;b;c;d;right\n1;Wie viele Beine hat eine Spinne?;6;8;4;2;B\n",
         "fragen.tsv:1: Die Spalten sind durch »;« getrennt"},
        {"binary", good.substr(0, 100) + std::string(1, '\0') + good.substr(100),
         "fragen.tsv:3: Die Zeile enthält ein Nullbyte"},
        {"UTF-16", std::string("\xFF\xFEn\0u\0m\0", 8), "fragen.tsv: Die Datei ist als UTF-16"},
        {"Windows-1252", withLine(4, "41\tWas wei\xDF man in Stufe 3?\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:4: Die Zeile ist kein gültiges UTF-8"},
        {"a surrogate in UTF-8 form", withLine(5, "61\tWas ist \xED\xA0\x80 in Stufe 4?\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:5: Die Zeile ist kein gültiges UTF-8"},
        {"an overlong UTF-8 form", withLine(5, "61\tWas ist \xC0\xAF in Stufe 4?\tRom\tParis\tWien\tBern\tA"),
         "fragen.tsv:5: Die Zeile ist kein gültiges UTF-8"},
        {"old Mac line ends", join(goodRows(), "\r"), "fragen.tsv: Die Zeilen enden mit einem Wagenrücklauf allein"},
        {"over 10 MB", std::string(kMaxFileBytes + 1, 'x'),
         "fragen.tsv: Die Datei ist mit 10,1 MB zu groß für eine Fragendatei, erlaubt sind höchstens 10 MB"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> said = messages(readQuestionFile(c.text));
        ASSERT_EQ(said.size(), 1u) << c.what << ":\n" << ::testing::PrintToString(said);
        EXPECT_EQ(said[0].substr(0, c.message.size()), c.message) << c.what;
    }
}

TEST(QuestionFile, ListsEveryFaultOfARowAndEveryBrokenRowInTheOrderOfTheLines) {
    std::vector<std::string> rows = goodRows();
    rows[4] = "81\tKurz?\tRom\tRom\tWien\tBern\tF";
    rows[1] = "21" + kQuestion + "Rom\tParis";
    rows.erase(rows.begin() + 8);
    EXPECT_EQ(
        messages(readQuestionFile(join(rows))),
        (std::vector<std::string>{
            "fragen.tsv:3: Die Zeile hat 4 Spalten, eine Frage hat 7: Nummer, Frage, Antworten A bis D und der "
            "richtige Buchstabe, durch Tabulatoren getrennt",
            "fragen.tsv:6: Die Frage hat 5 Zeichen, erlaubt sind 18 bis 105",
            "fragen.tsv:6: Antwort B ist dieselbe wie Antwort A (»Rom«)",
            "fragen.tsv:6: Der richtige Buchstabe muss A, B, C oder D sein, nicht »F«",
            "fragen.tsv: Stufe 9 (Nummern 161 bis 180) hat keine Frage; jede der 15 Stufen braucht mindestens eine",
        }));
}

TEST(QuestionFile, AcceptsWhatSpreadsheetsWriteAndAnyOrderOfNumbers) {
    std::vector<std::string> reversed = goodRows();
    std::reverse(reversed.begin(), reversed.end());
    std::vector<std::string> crowded = goodRows();
    crowded.push_back("20\tUnd noch eine Frage in Stufe 1?\tja\tnein\t/\t/\tB");
    std::string longest;
    for (int i = 0; i < 105; ++i) longest += "ä";
    struct Case {
        const char* what;
        std::string text;
        std::size_t questions;
    };
    const Case cases[] = {
        {"Windows line ends, a byte-order mark and blank lines at the end",
         "\xEF\xBB\xBF" + join(goodRows(), "\r\n") + "\r\n\r\n", 15},
        {"no line end after the last row", join(goodRows()).substr(0, join(goodRows()).size() - 1), 15},
        {"numbers in any order", join(reversed), 15},
        {"two questions in a level, one of them either-or", join(crowded), 16},
        {"the longest texts, counted in characters",
         withLine(2, "1\t" + longest + "\tRom\t" + std::string(27, 'x') + "\tWien\tBern\tB"), 15},
    };
    for (const Case& c : cases) {
        const QuestionFile file = readQuestionFile(c.text);
        EXPECT_EQ(messages(file), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(file.source().size(), static_cast<int>(c.questions)) << c.what;
    }
    // The texts and the right letter are the file's.
    const Source source = readQuestionFile("\xEF\xBB\xBF" + join(goodRows(), "\r\n")).source();
    const Question& q = source.question(41);
    EXPECT_EQ(q.text, "Was ist die Antwort in Stufe 3?");
    EXPECT_EQ(q.answers[3], "Bern");
    EXPECT_EQ(q.right, 'D');
}

std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("qx-question-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(QuestionFile, RefusesWhatIsNoQuestionFileBeforeReadingIt) {
    const auto huge = scratch("huge.tsv");
    { std::ofstream out(huge, std::ios::binary); }
    std::filesystem::resize_file(huge, 11'000'000);  // sparse: takes no room on the disk
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {huge, "Die Datei ist mit 11,0 MB zu groß"},
        // It never ends: only a reader that stops at the limit returns.
        {"/dev/zero", "Die Datei ist mit 10,1 MB zu groß"},
        {scratch("nowhere.tsv"), "Die Datei gibt es nicht"},
        {huge.parent_path(), "Das ist ein Ordner, keine Datei"},
    };
    for (const Case& c : cases) {
        const QuestionFile file = loadQuestionFile(c.path);
        ASSERT_EQ(file.faults.size(), 1u) << c.path;
        EXPECT_EQ(file.faults[0].line, 0) << c.path;
        EXPECT_EQ(file.faults[0].text.substr(0, c.message.size()), c.message) << c.path;
    }
    std::filesystem::remove_all(huge.parent_path());
}

TEST(QuestionFile, TheBuiltInCatalogIsAGoodFileOfItsOwn) {
    const QuestionFile file = loadQuestionFile(QX_SOURCE_DIR "/catalog/questions.tsv");
    EXPECT_EQ(messages(file), std::vector<std::string>{});
    EXPECT_EQ(file.source().size(), kQuestions);
}

TEST(OwnQuestionDraw, ALevelWithOneQuestionDrawsItForEveryR) {
    const Source source = readQuestionFile(join(goodRows())).source();
    for (int k = 0; k < kLevels; ++k)
        for (double r : {0.0, 0x1p-24, 0.25, 0.5, 0.999, 1 - 0x1p-24, 1 - 0x1p-53})
            EXPECT_EQ(source.draw(k, r), firstOfLevel(k + 1)) << "k " << k << ", r " << r;
}

TEST(OwnQuestionDraw, ALevelDrawsAmongItsQuestionsWithTheSameChance) {
    std::vector<std::string> rows = goodRows();
    rows.push_back("9\tWas ist die neunte Frage hier?\tRom\tParis\tWien\tBern\tA");
    rows.push_back("17\tWas ist die siebzehnte Frage?\tRom\tParis\tWien\tBern\tA");
    const Source source = readQuestionFile(join(rows)).source();
    // Level 1 holds 1, 9 and 17: each takes a third of [0, 1).
    struct Case {
        double r;
        int n;
    };
    for (Case c : {Case{0.0, 1}, {0.3333, 1}, {0.3334, 9}, {0.6666, 9}, {0.6667, 17}, {1 - 0x1p-53, 17}})
        EXPECT_EQ(source.draw(0, c.r), c.n) << c.r;
    EXPECT_EQ(std::vector<int>(source.numbersOf(1).begin(), source.numbersOf(1).end()), (std::vector<int>{1, 9, 17}));
}

TEST(OwnQuestionDraw, WithAllTwentyInALevelItIsTheBuiltInDraw) {
    const Source full = loadQuestionFile(QX_SOURCE_DIR "/catalog/questions.tsv").source();
    for (int k = 0; k < kLevels; ++k)
        for (double r : {0.0, 0x1p-24, 0.05, 0.0999999, 0.1, 0.5, 0.73, 0.95, 1 - 0x1p-24}) {
            const int expected = static_cast<int>(std::floor(20 * r + 20 * k + 1));
            EXPECT_EQ(full.draw(k, r), expected) << "k " << k << ", r " << r;
            EXPECT_EQ(Source::builtIn().draw(k, r), expected) << "k " << k << ", r " << r;
        }
}

TEST(OwnQuestionDraw, TheFileAnswersForItsOwnNumbersAndTheBuiltInTableStaysAsItIs) {
    const Source own = readQuestionFile(join(goodRows())).source();
    EXPECT_EQ(own.question(21).text, "Was ist die Antwort in Stufe 2?");
    EXPECT_EQ(own.question(21).right, 'C');
    EXPECT_EQ(own.draw(1, 0.9), 21);
    EXPECT_FALSE(own.has(22));
    EXPECT_EQ(own.question(22).right, '\0') << "a number the file leaves out is never right";
    EXPECT_NE(Source::builtIn().question(21).text, own.question(21).text);
    EXPECT_EQ(Source::builtIn().draw(1, 0.9), 39);
}

}  // namespace
}  // namespace qx::catalog
