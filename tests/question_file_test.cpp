// A player's own question file: every rule and every kind of broken file is
// named with its line, what spreadsheets write is accepted, and the questions
// are drawn as the built-in ones are.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/question_file.h"
#include "catalog/source.h"
#include "catalog/zlib_inflate.h"
#include "support/faults.h"
#include "support/workbook_files.h"

namespace qx::catalog {
namespace {

using test::messages;

// The header every good file starts with. Its size plus one skips the header and its "\n", as at
// 216. Its size alone keeps that "\n", as at 413, so that another header can be put in front of
// the same rows.
const std::string kHeaderLine = "number\tquestion\ta\tb\tc\td\tright";

// One good row for each level, the question of level L numbered 20·(L - 1) + 1;
// the row of level L stands in line L + 1.
std::vector<std::string> goodRows() {
    std::vector<std::string> rows;
    // The right letter is "ABCD"[level % 4], so level 1 gets B, level 2 C, level 3 D and level 4
    // A. Over levels 1 to 15 the letters read "BCDABCDABCDABCD", as the title case of
    // TakesLevelsHeadersAndRightAnswersAsPeopleWriteThem expects.
    for (int level = 1; level <= kLevels; ++level)
        rows.push_back(std::to_string(firstOfLevel(level)) + "\tWas ist die Antwort in Stufe " + std::to_string(level) +
                       "?\tRom\tParis\tWien\tBern\t" + "ABCD"[level % 4]);
    return rows;
}

// Every row, the last one included, ends in `end`. Dropping the final byte of the result therefore
// gives a file with no line end after its last row.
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

// The tabs on both sides let "21" + kQuestion + answers form a whole row: number, question, then
// the answer columns. The expected messages quote this question as „Was ist die …“.
const std::string kQuestion = "\tWas ist die Antwort in Stufe 2?\t";

// The good file with the answers and right letter of level 2, in line 3, replaced.
std::string level2(const std::string& answers) { return withLine(3, "21" + kQuestion + answers); }
// The good file with a row of good texts and the given number in line 17.
std::string numbered(const std::string& number) { return withExtra(number + kQuestion + "Rom\tParis\tWien\tBern\tA"); }

// Texts built from "ä" check that lengths are counted in characters, not bytes. For example, 106
// repetitions are 212 bytes but 106 characters, one above the limit of 105.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// What the spreadsheets write beside UTF-8: the German letters of
// Windows-1252 with the signs it keeps where Latin-1 has control codes (€,
// „ “, –), and UTF-16 with its byte-order mark (for the letters of the Basic
// Multilingual Plane, which is all a German question needs).
std::string windows1252(const std::string& utf8) {
    // Each of the four signs is three bytes in UTF-8. Each is matched before the letter rule and
    // turned into its single byte.
    static const std::pair<std::string_view, char> kSigns[] = {
        {"€", '\x80'}, {"„", '\x84'}, {"“", '\x93'}, {"–", '\x96'}};
    std::string out;
    // The input is expected to hold only ASCII, letters led by the byte 0xC3 and the signs of
    // kSigns. Any other byte is copied unchanged.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::string_view rest = std::string_view(utf8).substr(i);
        const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns),
                                       [&](const auto& s) { return rest.starts_with(s.first); });
        if (sign != std::end(kSigns)) {
            out += sign->second;
            // This skips the rest of the sign's bytes. It subtracts one because the loop's ++i
            // moves past the last byte.
            i += sign->first.size() - 1;
        } else if (c == 0xC3) {
            // A two-byte UTF-8 letter led by 0xC3 is U+00C0 to U+00FF, and its Windows-1252 byte
            // equals its code point, which is the second byte plus 0x40. For "ä", C3 A4 gives A4 +
            // 40 = E4.
            out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string utf16(const std::string& utf8, bool bigEndian) {
    // This is the byte-order mark U+FEFF in the chosen order.
    // ReadsOldCodePagesOnlyWhereTheyMakeWords cuts these two bytes off to make the reader find the
    // order from the text alone.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        unsigned u = c;
        // A lead byte of 0xE0 or more starts a three-byte form, giving four bits from the lead and
        // six from each following byte. For "€", E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
        if (c >= 0xE0) {
            u = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            i += 2;
        } else if (c >= 0xC0) {
            // A two-byte form gives five bits from the lead and six from the next byte. For "ä",
            // C3 A4 gives 0xC0 | 0x24 = 0xE4.
            u = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        }
        // Each code point becomes one 16-bit unit, split into its high and low byte and written in
        // the order the mark announced. For example, "N" becomes 00 4E big-endian or 4E 00
        // little-endian.
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// The good rows as a spreadsheet writes them with `separator`: every text in
// quotation marks, the header in German.
std::string spreadsheet(char separator, const std::string& end = "\r\n") {
    // The header uses the German names rather than those of kHeaderLine, and line ends default to
    // "\r\n".
    const std::string s(1, separator);
    std::string out = "Nummer" + s + "Frage" + s + "A" + s + "B" + s + "C" + s + "D" + s + "Richtig" + end;
    // Numbers stay unquoted, while every text, the right letter included, is in quotation marks.
    // The question carries „ “ – € and umlauts, so each encoding has signs and letters to get
    // right. TakesTheTextsAsTheSpreadsheetHadThem compares the read question 21 to this text with
    // the quotes gone.
    for (int level = 1; level <= kLevels; ++level)
        out += std::to_string(firstOfLevel(level)) + s + "\"Wär das „die“ Antwort – für 5 € – in Stufe " + std::to_string(level) +
               "?\"" + s + "\"Rom\"" + s + "\"Paris\"" + s + "\"Wien\"" + s + "\"Bern\"" + s + "\"" + "ABCD"[level % 4] +
               "\"" + end;
    return out;
}

// A file numbered by level, the level column first.
std::string byLevel(const std::vector<std::string>& extra = {}) {
    std::string out = "Stufe\tFrage\tA\tB\tC\tD\tRichtig\n";
    for (int level = 1; level <= kLevels; ++level)
        out += std::to_string(level) + "\tWas ist die Antwort in Stufe " + std::to_string(level) +
               "?\tRom\tParis\tWien\tBern\tA\n";
    for (const std::string& row : extra) out += row + "\n";
    return out;
}

// Each case changes one thing in an otherwise good file, so its single message must come from that
// change.
TEST(QuestionFile, NamesEachFaultWithItsLineAndRule) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // the one fault, as far as it is given
    };
    const std::string good = join(goodRows());
    // These are the good rows without the header line and its "\n", used where the header is left
    // out or replaced.
    const std::string rows = good.substr(kHeaderLine.size() + 1);
    const Case cases[] = {
        {"answer too long", level2("Rom\t" + std::string(31, 'x') + "\tWien\tBern\tA"),
         "Zeile 3 („Was ist die …“): Antwort B hat 31 Zeichen, erlaubt sind 1 bis 27"},
        {"question too long, counted in characters", withLine(3, "21\t" + repeated("ä", 106) + "\tRom\tParis\tWien\tBern\tA"),
         "Zeile 3 („ääääääääääääääääääääääää…“): Die Frage hat 106 Zeichen, erlaubt sind 1 bis 105"},
        {"ampersand", level2("Rom\tParis\tWien & Graz\tBern\tA"), "Zeile 3 („Was ist die …“): Antwort C enthält »&«"},
        {"empty answer", level2("Rom\tParis\tWien\t\tA"), "Zeile 3 („Was ist die …“): Antwort D ist leer"},
        {"only blanks in an answer", level2("Rom\tParis\tWien\t   \tA"), "Zeile 3 („Was ist die …“): Antwort D ist leer"},
        {"control character", withLine(3, "21\tWas ist die\x01 Antwort hier?\tRom\tParis\tWien\tBern\tA"),
         "Zeile 3 („Was ist die? …“): Die Frage enthält ein Steuerzeichen"},
        {"a line break in a quoted field", withLine(3, "21\t\"Was ist die\nAntwort hier?\"\tRom\tParis\tWien\tBern\tA"),
         "Zeile 3 („Was ist die?Antwort …“): Die Frage enthält einen Zeilenumbruch in der Zelle"},
        {"repeated answer", level2("Rom\tParis\tRom\tBern\tA"),
         "Zeile 3 („Was ist die …“): Antwort C ist dieselbe wie Antwort A (»Rom«)"},
        {"right letter not A-D", level2("Rom\tParis\tWien\tBern\tE"),
         "Zeile 3 („Was ist die …“): Der richtige Buchstabe muss A, B, C oder D sein (oder 1 bis 4, oder der Text "
         "einer der Antworten), nicht »E«"},
        {"right letter missing", level2("Rom\tParis\tWien\tBern\t"), "Zeile 3 („Was ist die …“): Der richtige Buchstabe fehlt"},
        {"terminal codes in a quote", level2("Rom\tParis\tWien\tBern\t\x1b[2J"),
         "Zeile 3 („Was ist die …“): Der richtige Buchstabe muss A, B, C oder D sein (oder 1 bis 4, oder der Text "
         "einer der Antworten), nicht »?[2J«"},
        {"right answer is /", level2("Rom\t/\tWien\t/\tB"), "Zeile 3 („Was ist die …“): Die richtige Antwort B ist »/«"},
        {"a column missing", withExtra("22" + kQuestion + "Rom\tParis\tWien\tBern"),
         "Zeile 17 („Was ist die …“): Die Zeile hat 6 Spalten, die Kopfzeile 7"},
        {"a column too many", withExtra("22" + kQuestion + "Rom\tParis\tWien\tBern\tA\tB"),
         "Zeile 17 („Was ist die …“): Die Zeile hat 8 Spalten, die Kopfzeile 7"},
        {"the only question of a level a column short", level2("Rom\tParis\tWien\tBern"),
         "Zeile 3 („Was ist die …“): Die Zeile hat 6 Spalten, die Kopfzeile 7"},
        {"number not whole", numbered("21,5"), "Zeile 17 („Was ist die …“): Die Nummer »21,5« ist keine ganze Zahl von 1 bis 300"},
        {"number negative", numbered("-5"), "Zeile 17 („Was ist die …“): Die Nummer »-5« ist keine ganze Zahl von 1 bis 300"},
        {"number too big", numbered("301"), "Zeile 17 („Was ist die …“): Die Nummer »301« liegt nicht zwischen 1 und 300"},
        {"number far too big", numbered("0001" + std::string(40, '0')),
         "Zeile 17 („Was ist die …“): Die Nummer »000100000000000000000000000000…« liegt nicht zwischen 1 und 300"},
        {"number zero", numbered("000"), "Zeile 17 („Was ist die …“): Die Nummer »000« liegt nicht zwischen 1 und 300"},
        {"number twice, once with a leading zero", numbered("021"),
         "Zeile 17 („Was ist die …“): Die Nummer 21 steht schon in Zeile 3"},
        {"number twice", numbered("1"), "Zeile 17 („Was ist die …“): Die Nummer 1 steht schon in Zeile 2"},
        {"number missing", numbered(""), "Zeile 17 („Was ist die …“): Die Nummer ist leer"},
        {"a level without a question", withoutLevels({3}), "Stufe 3 (Nummern 41 bis 60) hat keine Frage"},
        {"levels without a question", withoutLevels({3, 4}),
         "Die Stufen 3 bis 4 (Nummern 41 bis 80) haben keine Frage"},
        {"a level without a question, numbered by level", "Stufe\tFrage\tA\tB\tC\tD\tRichtig\n1\tWas ist 7 mal 8?\t56\t54\t48\t64\tA\n",
         "Die Stufen 2 bis 15 haben keine Frage"},
        {"level out of range", byLevel({"16\tWas ist die Antwort hier?\tRom\tParis\tWien\tBern\tA"}),
         "Zeile 17 („Was ist die …“): Die Stufe »16« liegt nicht zwischen 1 und 15"},
        {"a level too full", byLevel(std::vector<std::string>(20, "3\tWas ist noch eine Antwort?\tRom\tParis\tWien\tBern\tA")),
         "Zeile 36 („Was ist noch …“): Stufe 3 hat schon 20 Fragen; mehr fasst eine Stufe nicht"},
        {"number and level disagree",
         "Nummer\tStufe\tFrage\tA\tB\tC\tD\tRichtig\n" + [] {
             std::string out;
             for (int level = 1; level <= kLevels; ++level)
                 out += std::to_string(firstOfLevel(level)) + "\t" + std::to_string(level) +
                        "\tWas ist die Antwort hier?\tRom\tParis\tWien\tBern\tA\n";
             return out + "170\t8\tWas ist die Antwort hier?\tRom\tParis\tWien\tBern\tA\n";
         }(),
         "Zeile 17 („Was ist die …“): Die Nummer 170 gehört zu Stufe 9, die Spalte »Stufe« sagt 8"},
        {"empty file", "", "Die Datei ist leer"},
        {"only blank lines", "\n\r\n", "Die Datei ist leer"},
        {"only the header", kHeaderLine + "\n\n", "Die Datei enthält nur die Kopfzeile und keine Fragen"},
        {"no header", rows, "Zeile 1: Keine Zeile ist eine Kopfzeile: die erste Zeile der Tabelle (oder die erste nach "
         "einem Titel) nennt die Spalten Nummer (oder Stufe), Frage, A, B, C, D und Richtig"},
        {"a column missing in the header", "number\tquestion\ta\tb\tc\td\n" + rows,
         "Zeile 1: In der Kopfzeile fehlt die Spalte »Richtig«"},
        {"neither number nor level, and not 15 questions",
         "Frage\tA\tB\tC\tD\tRichtig\n" + repeated("Was ist 7 mal 8?\t56\t54\t48\t64\tA\n", 14),
         "Zeile 1: Die Kopfzeile hat keine Spalte »Stufe« (oder »Nummer«); ohne sie braucht die Datei genau 15 "
         "Fragen, eine je Stufe in der Reihenfolge der Datei, sie hat aber 14. Geben Sie der Tabelle eine Spalte "
         "»Stufe« mit 1 bis 15"},
        {"a column twice in the header", "Nummer\tFrage\tA\tB\tC\tD\tRichtig\tFrage\n" + rows,
         "Zeile 1: Die Spalte »Frage« steht 2-mal in der Kopfzeile"},
        {"a quotation mark never closed", withLine(5, "61\t\"Was ist die Antwort?\tRom\tParis\tWien\tBern\tA"),
         "Zeile 5: Ein Feld beginnt mit einem Anführungszeichen, das nie geschlossen wird"},
        {"binary", good.substr(0, 100) + std::string(1, '\0') + good.substr(100),
         "Das ist keine Tabelle, sondern eine andere Art Datei; wählen Sie die Tabelle mit den Fragen (.ods, .xlsx "
         "oder CSV)"},
        {"UTF-16 with a surrogate alone", std::string("\xFF\xFEn\0\n\0\x00\xD8x\0", 10), "Zeile 2: Die Zeile ist kein gültiges UTF-16"},
        {"UTF-16 with a byte left over", std::string("\xFF\xFEn\0u", 5), "Zeile 1: Die Zeile ist kein gültiges UTF-16"},
        {"UTF-8 with a Windows-1252 letter",
         withLine(4, "41\tWas weiß man in Stufe 3 gro\xDF?\tRom\tParis\tWien\tBern\tA"),
         "Zeile 4: Die Zeile ist kein gültiges UTF-8, obwohl die Datei sonst UTF-8 ist"},
        {"a surrogate in UTF-8 form", withLine(5, "61\tWas für \xED\xA0\x80 in Stufe 4?\tRom\tParis\tWien\tBern\tA"),
         "Zeile 5: Die Zeile ist kein gültiges UTF-8"},
        {"an overlong UTF-8 form", withLine(5, "61\tWas für \xC0\xAF in Stufe 4?\tRom\tParis\tWien\tBern\tA"),
         "Zeile 5: Die Zeile ist kein gültiges UTF-8"},
        {"a word no code page reads", withLine(6, "81\tWas ist Gr\xB0n in Stufe 5?\tRom\tParis\tWien\tBern\tA"),
         "Die Datei ist in keinem bekannten Zeichensatz gespeichert: das Wort »Gr°n« käme verstümmelt auf den "
         "Bildschirm; speichern Sie die Tabelle als „CSV UTF-8“ (Excel)"},
        {"over 10 MB", good + std::string(kMaxFileBytes + 1 - good.size(), '\n'),
         "Die Datei ist mit 10,1 MB zu groß für eine Fragendatei, erlaubt sind höchstens 10 MB"},
    };
    // A case may give exactly one message. A second message would mean another fault followed from
    // the first, or that the case broke more than its one rule.
    for (const Case& c : cases) {
        const std::vector<std::string> said = messages(readQuestionFile(c.text));
        ASSERT_EQ(said.size(), 1u) << c.what << ":\n" << ::testing::PrintToString(said);
        // Only the start of the message is compared, because messages may go on with advice after
        // the part given here.
        EXPECT_EQ(said[0].substr(0, c.message.size()), c.message) << c.what;
    }
}

TEST(QuestionFile, ListsEveryFaultOfARowAndEveryBrokenRowInTheOrderOfTheLines) {
    std::vector<std::string> rows = goodRows();
    rows[4] = "81\tKurz?\tRom\tRom\tWien\tBern\tF";
    rows[1] = "21" + kQuestion + "Rom\tParis";
    // The erase comes after the replacements, so indices 1 and 4 still name levels 2 and 5.
    // Removing level 9 leaves numbers 161 to 180 without a question, which is reported after all
    // the row faults.
    rows.erase(rows.begin() + 8);
    // describe puts the file name and ": " in front of the fault's message.
    EXPECT_EQ(describe("fragen.csv", readQuestionFile(join(rows)).faults.front()),
              "fragen.csv: Zeile 3 („Was ist die …“): Die Zeile hat 4 Spalten, die Kopfzeile 7; fehlt ein Feld, oder "
              "steht ein Trennzeichen zu viel?");
    EXPECT_EQ(messages(readQuestionFile(join(rows))),
              (std::vector<std::string>{
                  "Zeile 3 („Was ist die …“): Die Zeile hat 4 Spalten, die Kopfzeile 7; fehlt ein Feld, oder steht ein "
                  "Trennzeichen zu viel?",
                  "Zeile 6 („Kurz?“): Antwort B ist dieselbe wie Antwort A (»Rom«)",
                  "Zeile 6 („Kurz?“): Der richtige Buchstabe muss A, B, C oder D sein (oder 1 bis 4, oder der Text einer "
                  "der Antworten), nicht »F«",
                  "Stufe 9 (Nummern 161 bis 180) hat keine Frage; jede der 15 Stufen braucht mindestens eine; die "
                  "Nummer bestimmt die Stufe: 1 bis 20 sind Stufe 1, 21 bis 40 Stufe 2 und so fort. Oder geben Sie "
                  "der Datei eine Spalte »Stufe« mit 1 bis 15",
              }));
}

TEST(QuestionFile, ReadsWhatSpreadsheetsWriteAndSaysHow) {
    // The numbers run in descending order; the order of the file does not decide the levels.
    std::vector<std::string> reversed = goodRows();
    std::reverse(reversed.begin(), reversed.end());
    // Number 20 is the last of level 1, so level 1 gets two questions and the file 16. Its "/"
    // answers mark a question with only two answers.
    std::vector<std::string> crowded = goodRows();
    crowded.push_back("20\tUnd noch eine Frage in Stufe 1?\tja\tnein\t/\t/\tB");
    // Inserting at 3 puts an empty line after the level-3 row. Inserting at 5 afterwards puts a
    // row of only tabs after the level-4 row. Neither of them counts as a question.
    std::vector<std::string> loose = goodRows();
    loose.insert(loose.begin() + 3, "");
    loose.insert(loose.begin() + 5, "\t\t\t\t\t\t");
    // Level 2 gets blanks around its fields and the right letter " c ", which is trimmed and read
    // as C.
    loose[1] = " 21 \t Was ist 7 mal 8? \tRom \t Paris\tWien\tBern\t c ";
    // The good file is padded with line ends to exactly kMaxFileBytes, and the trailing blank
    // lines are skipped. One byte more gives the "over 10 MB" fault of the first test.
    const std::string exactlyTheLargest = join(goodRows()) + std::string(kMaxFileBytes - join(goodRows()).size(), '\n');
    struct Case {
        const char* what;
        std::string text;
        std::size_t questions;
        std::string read;  // the first line of what the check says
    };
    const std::string tabs = ", die Spalten durch Tabulatoren getrennt";
    // Each file must read without a fault, and howRead must give just one line naming the encoding
    // and the separator it settled on.
    const Case cases[] = {
        {"Windows line ends, a byte-order mark and blank lines at the end",
         "\xEF\xBB\xBF" + join(goodRows(), "\r\n") + "\r\n\r\n", 15, "Gelesen als UTF-8" + tabs},
        {"old Mac line ends", join(goodRows(), "\r"), 15, "Gelesen als UTF-8" + tabs},
        {"no line end after the last row", join(goodRows()).substr(0, join(goodRows()).size() - 1), 15,
         "Gelesen als UTF-8" + tabs},
        {"numbers in any order", join(reversed), 15, "Gelesen als UTF-8" + tabs},
        {"two questions in a level, one of them either-or", join(crowded), 16, "Gelesen als UTF-8" + tabs},
        {"blank lines, blanks around fields, a short question, a right letter in small print", join(loose), 15,
         "Gelesen als UTF-8" + tabs},
        {"the longest texts, counted in characters",
         withLine(2, "1\t" + repeated("ä", 105) + "\tRom\t" + std::string(27, 'x') + "\tWien\tBern\tB"), 15,
         "Gelesen als UTF-8" + tabs},
        {"a file of exactly the largest size", exactlyTheLargest, 15, "Gelesen als UTF-8" + tabs},
        {"numbered by level", byLevel({"1\tUnd noch eine Frage?\tRom\tParis\tWien\tBern\tA"}), 16,
         "Gelesen als UTF-8" + tabs},
        {"semicolons, quotes and Windows-1252", windows1252(spreadsheet(';')), 15,
         "Gelesen als Windows-1252, die Spalten durch »;« getrennt"},
        {"commas and quotes, after blank lines", ",,,\n\n" + spreadsheet(','), 15,
         "Gelesen als UTF-8, die Spalten durch »,« getrennt"},
        {"UTF-16, little end first", utf16(spreadsheet('\t'), false), 15, "Gelesen als UTF-16 LE" + tabs},
        {"UTF-16, big end first", utf16(spreadsheet('\t'), true), 15, "Gelesen als UTF-16 BE" + tabs},
    };
    for (const Case& c : cases) {
        const QuestionFile file = readQuestionFile(c.text);
        EXPECT_EQ(messages(file), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(howRead(file), std::vector<std::string>{c.read}) << c.what;
        // The question count is checked only for a file without faults; the message check above
        // already reports the others.
        if (file.faults.empty()) {
            EXPECT_EQ(file.source().size(), static_cast<int>(c.questions)) << c.what;
        }
    }
}

// The header of this file is built by the line below the comment.
TEST(QuestionFile, TakesTheTextsAsTheSpreadsheetHadThem) {
    // Columns in another order, names in any case, a column of its own that
    // is named once and left alone, and in the fields separators, doubled
    // quotation marks, blanks to be trimmed and blanks before an opening
    // quotation mark.
    std::string text = "Bemerkung;RICHTIG;frage;d;C;b;a;Stufe;Bemerkung\n";
    // Each row holds the comment text, the right letter " b ", the question with doubled quotation
    // marks, then answers D, C (quoted, with a semicolon, after two blanks), B and A. The level
    // and an empty ninth field for the second Bemerkung column follow.
    for (int level = 1; level <= kLevels; ++level)
        text += "\"nur für mich; leicht\"; b ; \"Wer sang \"\"Yesterday\"\" in Stufe " + std::to_string(level) +
                "?\";Bern;  \"Wien; Österreich\";Paris;Rom;" + std::to_string(level) + ";\n";
    const QuestionFile file = readQuestionFile(text);
    // The Bemerkung column named twice brings no "twice in the header" fault, unlike the doubled
    // Frage column in the first test. It is only reported as left alone.
    ASSERT_EQ(messages(file), std::vector<std::string>{});
    EXPECT_EQ(howRead(file), (std::vector<std::string>{
                                 "Gelesen als UTF-8, die Spalten durch »;« getrennt",
                                 "Die Spalte »Bemerkung« gehört zu keiner Frage und bleibt unbeachtet",
                             }));
    const Source source = file.source();
    // With a level column and no numbers, the one question of level 3 is found at that level's
    // first number.
    const Question& q = source.question(firstOfLevel(3));
    // The outer quotation marks are removed, and each doubled one inside becomes a single one.
    EXPECT_EQ(q.text, "Wer sang \"Yesterday\" in Stufe 3?");
    // The answers come in the A-to-D order of the header names, not the order of the columns. The
    // quoted semicolon stays part of the answer, and the blanks before the quote go.
    EXPECT_EQ(q.answers, (std::array<std::string_view, 4>{"Rom", "Paris", "Wien; Österreich", "Bern"}));
    // The field " b " is trimmed and read as B.
    EXPECT_EQ(q.right, 'B');
    // From Windows-1252 and UTF-16 the letters come out as they went in.
    for (const std::string& stored : {windows1252(spreadsheet(';')), utf16(spreadsheet('\t'), true)})
        EXPECT_EQ(readQuestionFile(stored).source().question(21).text, "Wär das „die“ Antwort – für 5 € – in Stufe 2?");
}

// The header as people write it, in any case, umlauts included, in German
// or English: each header below the good rows is read as the first one.
TEST(QuestionFile, ReadsTheHeaderAsPeopleWriteIt) {
    // This keeps the "\n" after the old header, so each header below goes directly in front of the
    // same fifteen rows.
    const std::string rows = join(goodRows()).substr(kHeaderLine.size());
    for (const char* header : {
             "NUMMER\tFRAGE\tA\tB\tC\tD\tLÖSUNG",
             "Nr.\tFrage\tAntwort A\tAntwort B\tAntwort C\tAntwort D\tRichtige Antwort",
             "Nr\tFrage\ta)\tb)\tc)\td)\tKorrekt",
             "Nummer\tFrage\tAntwort 1\tAntwort 2\tAntwort 3\tAntwort 4\tKorrekte Antwort",
             "Number\tQuestion\tAnswer A\tAnswer B\tAnswer C\tAnswer D\tCorrect Answer",
             "number\tquestion\tanswer 1\tanswer 2\tanswer 3\tanswer 4\tCorrect",
             "Nummer\tFrage\t(A)\t(B)\t(C)\t(D)\tAntwort",
         }) {
        // Fifteen rows and no message show that every column was found under that header's names.
        const QuestionFile file = readQuestionFile(header + rows);
        EXPECT_EQ(messages(file), std::vector<std::string>{}) << header;
        EXPECT_EQ(file.rows.size(), 15u) << header;
    }
}

// The separator is the one the header uses; where the header names nothing
// the reader knows, every separator fares alike and the tab stays.
TEST(QuestionFile, JudgesTheSeparatorOnTheHeader) {
    struct Case {
        const char* what;
        std::string text;
        std::string read;
    };
    // The title line holds a comma but no semicolon, yet the separator must still be the header's
    // ';'.
    const std::string titled = "Quiz Klasse 7b, Herr Lämmle\n" + spreadsheet(';');
    const Case cases[] = {
        {"a header of unknown names, split by tabs", "Wer\tWas\tWo\tWann\n1\tHier\tDort\tJetzt\n",
         "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt"},
        {"a title with a comma above a header split by semicolons", titled,
         "Gelesen als UTF-8, die Spalten durch »;« getrennt"},
        {"commas inside quoted answers", spreadsheet(',').insert(spreadsheet(',').find("\"Rom\""), "\"Rom, Italien\","),
         "Gelesen als UTF-8, die Spalten durch »,« getrennt"},
    };
    // Only the first line of howRead is compared, so each case tests the separator alone, whatever
    // the rows below give.
    for (const Case& c : cases) EXPECT_EQ(howRead(readQuestionFile(c.text)).at(0), c.read) << c.what;
}

// The cases teachers met, each accepted as they meant it: what the check
// says, and the questions as the game asks them.
TEST(QuestionFile, TakesLevelsHeadersAndRightAnswersAsPeopleWriteThem) {
    // Fifteen questions in the file's order, their texts saying their place.
    auto fifteen = [](const std::string& header, auto row) {
        // This builds the header and then fifteen rows from row(level), each ending in "\n".
        std::string out = header + "\n";
        for (int level = 1; level <= kLevels; ++level) out += row(level) + "\n";
        return out;
    };
    // The question names its place, so each read question can be matched to its level.
    auto question = [](int level) { return "Was kommt an Stelle " + std::to_string(level) + "?"; };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> said;  // what the check says of the file
        std::string right;              // the right letters of levels 1 to 15
    };
    // In the level case each level is written as "L.0", "L,0" or " L ", chosen by level % 3. So
    // level 1 is "1,0", level 2 is " 2 " and level 3 is "3.0".
    const Case cases[] = {
        {"a title above the header", "Quiz Klasse 7b\n\n" + join(goodRows()),
         {"Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt",
          "Zeile 1 steht über der Kopfzeile und bleibt als Titel unbeachtet"},
         "BCDABCDABCDABCD"},
        {"no number and no level: one question per level in the file's order",
         fifteen("Frage;A;B;C;D;Richtig",
                 [&](int level) { return question(level) + ";Rom;Paris;Wien;Bern;" + "ABCD"[level % 4]; }),
         {"Gelesen als UTF-8, die Spalten durch »;« getrennt"}, "BCDABCDABCDABCD"},
        {"levels as a spreadsheet writes numbers",
         fifteen("Stufe\tFrage\tA\tB\tC\tD\tRichtig",
                 [&](int level) {
                     // All three forms must read as whole levels; with every right answer A the
                     // letters read "AAAAAAAAAAAAAAA".
                     const std::string written[] = {std::to_string(level) + ".0", std::to_string(level) + ",0",
                                                    " " + std::to_string(level) + " "};
                     return written[level % 3] + "\t" + question(level) + "\tRom\tParis\tWien\tBern\tA";
                 }),
         {"Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt"}, "AAAAAAAAAAAAAAA"},
        {"the right answer as a letter in its dress, a place or a text",
         fifteen("Question\tAnswer 1\tAnswer 2\tAnswer 3\tAnswer 4\tCorrect answer",
                 [&](int level) {
                     // The answers are Berlin, Paris, Wien and Bern. A right text names its answer
                     // regardless of case and blanks: " pa ris " is B, "wien" C, "BERN" D. A place
                     // 1 to 4 stands for A to D, and "b", "B)", "(C)", "Antwort D" and "answer a"
                     // are letters. Traced through, the fifteen give "BBCDABCDABCDDAC".
                     const std::string written[] = {"b",     "B)",     "(C)",   "Antwort D", "answer a",
                                                    "2",     "3",      "4",     "Berlin",    " pa ris ",
                                                    "wien",  "BERN",   "d",     "1",         "c)"};
                     return question(level) + "\tBerlin\tParis\tWien\tBern\t" + written[level - 1];
                 }),
         {"Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt"}, "BBCDABCDABCDDAC"},
    };
    for (const Case& c : cases) {
        const QuestionFile file = readQuestionFile(c.text);
        ASSERT_EQ(messages(file), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(howRead(file), c.said) << c.what;
        const Source source = file.source();
        std::string rights;
        for (int level = 1; level <= kLevels; ++level) {
            // Each file has one question per level, so numbersOf(level) holds exactly the one
            // number looked up next.
            ASSERT_EQ(source.numbersOf(level).size(), 1u) << c.what << ", level " << level;
            const Question& q = source.question(source.numbersOf(level)[0]);
            rights += q.right;
            // Only the files built with question() hold "Stelle"; the title case keeps the texts
            // of goodRows.
            if (c.text.find("Stelle") != std::string::npos) {
                EXPECT_EQ(q.text, question(level)) << c.what;
            }
        }
        EXPECT_EQ(rights, c.right) << c.what;
    }
}

// What cannot be played is said once, in a line that says what to do; no
// second fault follows from the first.
TEST(QuestionFile, SaysEachFaultOnceAndWhatToDo) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> said;
    };
    std::vector<std::string> levelOnly = goodRows();
    // Each of those rows keeps only its number.
    for (std::size_t i : {2u, 3u, 4u, 5u, 6u}) levelOnly[i] = std::to_string(firstOfLevel(static_cast<int>(i) + 1));
    // Each broken row gives one message and no further one for the level it leaves without a
    // question. In the place case the answers are 4, 3, 2 and 1, so "2" could mean place 2 (B) or
    // the text of answer C.
    const Case cases[] = {
        {"rows with only their number", join(levelOnly),
         {"Zeile 4: Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder löschen "
          "Sie die Zeile",
          "Zeile 5: Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder löschen "
          "Sie die Zeile",
          "Zeile 6: Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder löschen "
          "Sie die Zeile",
          "Zeile 7: Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder löschen "
          "Sie die Zeile",
          "Zeile 8: Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder löschen "
          "Sie die Zeile"}},
        {"an either-or question with C and D left empty", level2("ja\tnein\t\t\tA"),
         {"Zeile 3 („Was ist die …“): Antwort C und D sind leer; hat die Frage weniger Antworten, schreiben Sie »/« "
          "in jede leere"}},
        {"a level that is no number", withLine(4, "drei\tWas ist die Antwort in Stufe 3?\tRom\tParis\tWien\tBern\tA"),
         {"Zeile 4 („Was ist die …“): Die Nummer »drei« ist keine ganze Zahl von 1 bis 300"}},
        {"number and level disagree, the only question of its level",
         "Nummer\tStufe\tFrage\tA\tB\tC\tD\tRichtig\n" + [] {
             // Level 3's row, number 41, is given level 4 while its number puts it in level 3.
             // Only this mismatch is reported, not also an empty level 3.
             std::string out;
             for (int level = 1; level <= kLevels; ++level)
                 out += std::to_string(firstOfLevel(level)) + "\t" + std::to_string(level == 3 ? 4 : level) +
                        "\tWas ist die Antwort hier?\tRom\tParis\tWien\tBern\tA\n";
             return out;
         }(),
         {"Zeile 4 („Was ist die …“): Die Nummer 41 gehört zu Stufe 3, die Spalte »Stufe« sagt 4; lassen Sie eine "
          "der beiden Spalten weg, oder machen Sie sie gleich"}},
        {"the right answer's text in two answers", level2("Rom\tParis\trom\tBern\tRom"),
         {"Zeile 3 („Was ist die …“): Richtig ist »Rom«, und so lauten die Antworten »A« und »C«; schreiben Sie den "
          "Buchstaben der richtigen"}},
        {"a place that names another answer than the text", level2("4\t3\t2\t1\t2"),
         {"Zeile 3 („Was ist die …“): Richtig ist »2«: das kann Antwort B meinen oder die Antwort »C«, die so lautet; "
          "schreiben Sie den Buchstaben der richtigen"}},
        {"a header with a slip",
         "Nummer\tFrage\tA\tB\tC\tD\tRichitg\n" + join(goodRows()).substr(kHeaderLine.size() + 1),
         {"Zeile 1: In der Kopfzeile fehlt die Spalte »Richtig«; eine Frage hat Nummer (oder Stufe), Frage, A, B, C, "
          "D und Richtig. Die Spalte »Richitg« kennt das Programm nicht: meinten Sie »Richtig«?"}},
        {"an old Excel workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(500, '\0'),
         {"Das ist eine Arbeitsmappe im alten Excel-Format (.xls) oder eine mit Kennwort geschützte; öffnen Sie sie "
          "in Excel oder LibreOffice und speichern Sie sie als .xlsx oder .ods, ohne Kennwort"}},
        {"a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj",
         {"Das ist ein PDF-Dokument, keine Tabelle; aus einem PDF lassen sich die Fragen nicht lesen; wählen Sie die "
          "Tabelle mit den Fragen (.ods, .xlsx oder CSV)"}},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         {"Das ist ein Bild, keine Tabelle; wählen Sie die Tabelle mit den Fragen (.ods, .xlsx oder CSV)"}},
        {"a zip archive of something else", test::zipOf({{"word/document.xml", "<w:document/>"}}, test::Packing::Stored),
         {"Das ist ein gepacktes Archiv oder ein Textdokument, keine Tabelle; wählen Sie die Tabelle mit den Fragen "
          "(.ods, .xlsx oder CSV)"}},
    };
    for (const Case& c : cases) {
        // zlibInflate is passed so that the zip archive can be opened and found to be no workbook.
        EXPECT_EQ(messages(readQuestionFile(c.text, zlibInflate)), c.said) << c.what;
    }
}

// Files saved in an 8-bit code page are read by the one that makes German
// words of them; a file none reads so is refused with the word that would
// come out garbled, never played with letters nobody typed.
TEST(QuestionFile, ReadsOldCodePagesOnlyWhereTheyMakeWords) {
    // Every row holds ä, ö, ü, ß, Ä, Ö and Ü, so each code page has all seven letters to make
    // German words of.
    const std::string text = "Nummer;Frage;A;B;C;D;Richtig\n" + [] {
        std::string out;
        for (int level = 1; level <= kLevels; ++level)
            out += std::to_string(firstOfLevel(level)) + ";Wie heißt die größte Stadt in Österreich, Stufe " +
                   std::to_string(level) + "?;Köln;Fünf;Übermorgen;Mädchen;" + "ABCD"[level % 4] + "\n";
        return out;
    }();
    // The letters of the text as each code page stores them.
    auto stored = [&](const std::map<std::string, char>& letters) {
        // This replaces each occurrence of each UTF-8 letter by its one byte. It searches from the
        // start again after every replacement, until none is left.
        std::string out = text;
        for (const auto& [letter, byte] : letters)
            for (std::size_t at; (at = out.find(letter)) != std::string::npos;) out.replace(at, letter.size(), 1, byte);
        return out;
    };
    // The three maps take the same seven letters, one map per code page, so the same text is
    // stored three ways.
    const std::map<std::string, char> macRoman = {{"ä", '\x8A'}, {"ö", '\x9A'}, {"ü", '\x9F'}, {"ß", '\xA7'},
                                                  {"Ä", '\x80'}, {"Ö", '\x85'}, {"Ü", '\x86'}};
    const std::map<std::string, char> dos850 = {{"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"ß", '\xE1'},
                                                {"Ä", '\x8E'}, {"Ö", '\x99'}, {"Ü", '\x9A'}};
    const std::map<std::string, char> windows = {{"ä", '\xE4'}, {"ö", '\xF6'}, {"ü", '\xFC'}, {"ß", '\xDF'},
                                                 {"Ä", '\xC4'}, {"Ö", '\xD6'}, {"Ü", '\xDC'}};
    struct Case {
        std::map<std::string, char> letters;
        std::string encoding;
    };
    // Each stored text must read without a fault, under its code page's name, with the letters as
    // they were.
    for (const Case& c : {Case{macRoman, "Mac Roman"}, Case{dos850, "DOS (Codepage 850)"}, Case{windows, "Windows-1252"}}) {
        const QuestionFile file = readQuestionFile(stored(c.letters));
        ASSERT_EQ(messages(file), std::vector<std::string>{}) << c.encoding;
        EXPECT_EQ(file.encoding, c.encoding);
        const Source source = file.source();
        // Number 21 is the first question of level 2.
        const Question& q = source.question(21);
        EXPECT_EQ(q.text, "Wie heißt die größte Stadt in Österreich, Stufe 2?") << c.encoding;
        EXPECT_EQ(q.answers, (std::array<std::string_view, 4>{"Köln", "Fünf", "Übermorgen", "Mädchen"})) << c.encoding;
    }
    // A letter at a word's end that another code page makes a sign of.
    std::string cafeText = "Nummer;Frage;A;B;C;D;Richtig\n";
    // Each row has one byte right after "Caf", at a word's end. The test expects the file to be
    // read as Mac Roman, giving "Café".
    for (int level = 1; level <= kLevels; ++level)
        cafeText += std::to_string(firstOfLevel(level)) + ";Wo gibt es Kuchen, Stufe " + std::to_string(level) +
                    "?;Caf\x8E;Bank;Post;Bahn;A\n";
    const QuestionFile cafe = readQuestionFile(cafeText);
    ASSERT_EQ(messages(cafe), std::vector<std::string>{});
    EXPECT_EQ(cafe.encoding, "Mac Roman");
    EXPECT_EQ(cafe.source().question(21).answers[0], "Café");
    // UTF-16 as some programs write it, without a byte-order mark.
    for (bool bigEndian : {false, true}) {
        // Dropping the two-byte mark forces the byte order to be found from the text itself.
        const QuestionFile file = readQuestionFile(utf16(text, bigEndian).substr(2));
        ASSERT_EQ(messages(file), std::vector<std::string>{}) << bigEndian;
        EXPECT_EQ(file.source().question(21).answers[1], "Fünf") << bigEndian;
    }
}

// The example as rows of cells, the header first.
std::vector<std::vector<std::string>> exampleCells() {
    // QX_SOURCE_DIR is a path the build defines. The file is opened in binary mode so its bytes
    // reach the cells unchanged.
    std::ifstream in(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv", std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    // Each line becomes one row, split at each tab; the first row is the header.
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// In XML text content only & and < must be escaped; every other character passes through
// unchanged.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

// An OpenDocument sheet as LibreOffice writes it: a title and a blank row
// above the header, numbers with their shown text, repeated empty cells,
// a comment on a cell, and the empty rest of the sheet as one repeated row.
std::string odsContent(const std::vector<std::vector<std::string>>& rows) {
    // The first table starts with a title row, where <text:s/> and <text:s text:c="2"/> stand for
    // one and two spaces. A row of seven repeated empty cells follows, so the header lands in row
    // 3.
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content><office:body>)"
                      R"(<office:spreadsheet><table:table table:name="Fragen">)"
                      R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Quiz)"
                      R"(<text:s/>der<text:s text:c="2"/>7b</text:p></table:table-cell></table:table-row>)"
                      R"(<table:table-row><table:table-cell table:number-columns-repeated="7"/></table:table-row>)";
    for (const auto& row : rows) {
        xml += "<table:table-row>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Comparing addresses tells the header row from the others. In every later row the
            // first cell is a float whose office:value is the cell's text, as a sheet stores
            // numbers.
            xml += i == 0 && &row != &rows.front()
                       ? R"(<table:table-cell office:value-type="float" office:value=")" + row[i] + R"(">)"
                       : std::string(R"(<table:table-cell office:value-type="string">)");
            // A note sits inside the second cell, before its text, and its paragraph must not join
            // the question.
            if (i == 1) xml += "<office:annotation><text:p>nicht zu schwer</text:p></office:annotation>";
            xml += "<text:p>" + xmlEscaped(row[i]) + "</text:p></table:table-cell>";
        }
        // This pads the row with empty cells; a row of seven cells reaches 16384 columns.
        xml += R"(<table:table-cell table:number-columns-repeated="16377"/></table:table-row>)";
    }
    // The rest of the sheet is one row repeated 1048555 times. A second table, "Notizen", follows;
    // only the first table is read, so its text stays out.
    return xml + R"(<table:table-row table:number-rows-repeated="1048555"><table:table-cell )"
                 R"(table:number-columns-repeated="16384"/></table:table-row></table:table>)"
                 R"(<table:table table:name="Notizen"><table:table-row><table:table-cell><text:p>nur)"
                 R"( für mich</text:p></table:table-cell></table:table-row></table:table>)"
                 R"(</office:spreadsheet></office:body></office:document-content>)";
}

// The same as Office Open XML writes it: texts shared, numbers as numbers,
// one text inline, rows and cells placed by their references, from row 3.
std::pair<std::string, std::string> xlsxParts(const std::vector<std::vector<std::string>>& rows) {
    // Row r stands in sheet row r + 3, which puts the header in row 3 as in odsContent. A
    // reference is the column letter 'A' + i followed by the row number.
    std::string sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet><sheetData>)";
    std::string strings = "<sst>";
    int shared = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string line = std::to_string(r + 3);
        sheet += R"(<row r=")" + line + R"(">)";
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const std::string ref = std::string(1, static_cast<char>('A' + i)) + line;
            // The first cell of each data row is a number with style 0.
            if (i == 0 && r > 0) {
                sheet += R"(<c r=")" + ref + R"(" s="0" t="n"><v>)" + rows[r][i] + "</v></c>";
            } else if (i == 2) {
                // The third cell, answer A, is an inline string, so all three kinds of cell occur
                // in every row.
                sheet += R"(<c r=")" + ref + R"(" t="inlineStr"><is><t>)" + xmlEscaped(rows[r][i]) + "</t></is></c>";
            } else {
                // The remaining cells point into the shared strings by their order of appearance.
                // Each entry holds one rich-text run and a phonetic rPh part, whose "x" must stay
                // out of the text for the rows to match the text file.
                sheet += R"(<c r=")" + ref + R"(" t="s"><v>)" + std::to_string(shared++) + "</v></c>";
                strings += "<si><r><t>" + xmlEscaped(rows[r][i]) + "</t></r><rPh><t>x</t></rPh></si>";
            }
        }
        sheet += "</row>";
    }
    return {sheet + "</sheetData></worksheet>", strings + "</sst>"};
}

// The workbook itself, as LibreOffice and Excel store it, is read as its
// text export is, with the rows numbered as the sheet numbers them.
TEST(QuestionFile, ReadsTheWorkbookItself) {
    // The tab-separated example is the reference that the workbooks must reproduce.
    const auto rows = exampleCells();
    const QuestionFile text = loadQuestionFile(QX_SOURCE_DIR "/catalog/examples/beispiel.tsv");
    ASSERT_EQ(messages(text), std::vector<std::string>{});
    const auto [sheet, strings] = xlsxParts(rows);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"an .ods workbook", test::odsOf(odsContent(rows)),
         {"Gelesen als Arbeitsmappe (ODS), ihre erste Tabelle",
          "Zeile 1 steht über der Kopfzeile und bleibt als Titel unbeachtet"}},
        {"an .ods workbook, stored without packing", test::odsOf(odsContent(rows), test::Packing::Stored),
         {"Gelesen als Arbeitsmappe (ODS), ihre erste Tabelle",
          "Zeile 1 steht über der Kopfzeile und bleibt als Titel unbeachtet"}},
        {"an .xlsx workbook", test::xlsxOf(sheet, strings), {"Gelesen als Arbeitsmappe (XLSX), ihre erste Tabelle"}},
    };
    for (const Case& c : cases) {
        const QuestionFile file = readQuestionFile(c.bytes, zlibInflate);
        ASSERT_EQ(messages(file), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(howRead(file), c.said) << c.what;
        // For each level, the text file's first question must be in the workbook with the same
        // text, answers and right letter.
        const Source read = file.source(), expected = text.source();
        ASSERT_EQ(read.size(), expected.size()) << c.what;
        for (int level = 1; level <= kLevels; ++level) {
            const int n = expected.numbersOf(level)[0];
            ASSERT_TRUE(read.has(n)) << c.what << ", question " << n;
            EXPECT_EQ(read.question(n).text, expected.question(n).text) << c.what;
            EXPECT_EQ(read.question(n).answers, expected.question(n).answers) << c.what;
            EXPECT_EQ(read.question(n).right, expected.question(n).right) << c.what;
        }
    }
    // A fault is named by the row the sheet shows: the header of the .ods is
    // in row 3, of the .xlsx in row 3 too, so question 41 is in row 6.
    auto broken = rows;
    // rows[3] is the third row after the header, in sheet row 6. Column 3 is answer B, and 28
    // characters exceed the limit of 27.
    broken[3][3] = std::string(28, 'x');
    const std::string longAnswer = "Zeile 6 („Wie heißt die …“): Antwort B hat 28 Zeichen, erlaubt sind 1 bis 27";
    const auto [brokenSheet, brokenStrings] = xlsxParts(broken);
    // The same broken cell must be named by the same row in both kinds of workbook.
    for (const std::string& bytes : {test::odsOf(odsContent(broken)), test::xlsxOf(brokenSheet, brokenStrings)})
        EXPECT_EQ(messages(readQuestionFile(bytes, zlibInflate)), std::vector<std::string>{longAnswer});
    // Numbers shown as a German sheet shows them.
    auto numbers = rows;
    // The third cell of the first data row, which is inline in the .xlsx, becomes "0.5".
    numbers[1][2] = "0.5";
    const auto [numberSheet, numberStrings] = xlsxParts(numbers);
    std::string percent = numberSheet;
    const std::string inlineText = R"(t="inlineStr"><is><t>0.5</t></is>)";
    // This turns that inline text into a number with style 1. The style sheet gives style 1
    // numFmtId 9, the built-in percent format, so 0.5 reads as "50 %", written with a blank before
    // the sign.
    percent.replace(percent.find(inlineText), inlineText.size(), R"(s="1" t="n"><v>0.5</v>)");
    const QuestionFile shown = readQuestionFile(
        test::xlsxOf(percent, numberStrings, R"(<styleSheet><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="9"/></cellXfs></styleSheet>)"),
        zlibInflate);
    ASSERT_EQ(messages(shown), std::vector<std::string>{});
    EXPECT_EQ(shown.source().question(1).answers[0], "50 %");
}

// The example workbook as an .ods is the base that each case spoils.
TEST(QuestionFile, SaysWhyAWorkbookCannotBeOpened) {
    const std::string ods = test::odsOf(odsContent(exampleCells()));
    struct Case {
        const char* what;
        std::string bytes;
        Inflate inflate;
        std::string said;
    };
    const Case cases[] = {
        {"cut short", ods.substr(0, ods.size() / 2), zlibInflate,
         "Die Arbeitsmappe ist beschädigt oder unvollständig; öffnen Sie sie in LibreOffice oder Excel und speichern "
         "Sie sie noch einmal"},
        {"its content broken", [&] {
             std::string b = ods;
             // XOR with 0x55 changes the byte 20 places after the first "content.xml", whatever
             // its value. The archive is still found, but its content no longer unpacks.
             b[b.find("content.xml") + 20] ^= 0x55;
             return b;
         }(),
         zlibInflate,
         "Die Arbeitsmappe lässt sich nicht entpacken: sie ist beschädigt oder mit einem Kennwort geschützt; öffnen "
         "Sie sie in LibreOffice oder Excel und speichern Sie sie noch einmal, ohne Kennwort"},
        {"no inflater here", ods, Inflate{},
         "Eine Arbeitsmappe lässt sich hier nicht öffnen; speichern Sie die Tabelle als „CSV UTF-8“ und wählen Sie "
         "diese Datei"},
    };
    // Each case must give exactly its one message. With an empty Inflate, an .ods that is
    // otherwise good cannot be opened, and the advice is to save as CSV.
    for (const Case& c : cases) EXPECT_EQ(messages(readQuestionFile(c.bytes, c.inflate)), std::vector<std::string>{c.said}) << c.what;
}

std::filesystem::path scratch(const std::string& name) {
    // There is one directory per process id, so concurrent runs do not share files. It is created
    // on each call and removed at the end of RefusesWhatIsNoQuestionFileBeforeReadingIt.
    const auto dir = std::filesystem::temp_directory_path() / ("qx-question-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(QuestionFile, RefusesWhatIsNoQuestionFileBeforeReadingIt) {
    const auto huge = scratch("huge.tsv");
    { std::ofstream out(huge, std::ios::binary); }
    // The size of 11,000,000 bytes is reported as "11,0 MB", in decimal with a German comma.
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
    // The largest file allowed is read: the limit is at most, not below.
    {
        const std::string good = join(goodRows());
        // This truncates the sparse file and writes the good rows, padded with line ends to
        // exactly kMaxFileBytes.
        std::ofstream out(huge, std::ios::binary | std::ios::trunc);
        out << good << std::string(kMaxFileBytes - good.size(), '\n');
    }
    // The size is checked so that the case really sits on the limit.
    ASSERT_EQ(std::filesystem::file_size(huge), kMaxFileBytes);
    EXPECT_EQ(messages(loadQuestionFile(huge)), std::vector<std::string>{});
    // This removes the whole scratch directory together with the file.
    std::filesystem::remove_all(huge.parent_path());
}

TEST(QuestionFile, TheBuiltInCatalogIsAGoodFileOfItsOwn) {
    // The built-in catalog must pass the same reader and give all kQuestions questions.
    const QuestionFile file = loadQuestionFile(QX_SOURCE_DIR "/catalog/questions.tsv");
    EXPECT_EQ(messages(file), std::vector<std::string>{});
    EXPECT_EQ(file.source().size(), kQuestions);
}

TEST(OwnQuestionDraw, ALevelWithOneQuestionDrawsItForEveryR) {
    const Source source = readQuestionFile(join(goodRows())).source();
    // The values of r run from 0 up to 1 - 2^-53, the largest double below 1. With one question in
    // a level, every r draws it.
    for (int k = 0; k < kLevels; ++k)
        for (double r : {0.0, 0x1p-24, 0.25, 0.5, 0.999, 1 - 0x1p-24, 1 - 0x1p-53})
            EXPECT_EQ(source.draw(k, r), firstOfLevel(k + 1)) << "k " << k << ", r " << r;
}

TEST(OwnQuestionDraw, ALevelDrawsAmongItsQuestionsWithTheSameChance) {
    std::vector<std::string> rows = goodRows();
    rows.push_back("9\tWas ist die neunte Frage hier?\tRom\tParis\tWien\tBern\tA");
    rows.push_back("17\tWas ist die siebzehnte Frage?\tRom\tParis\tWien\tBern\tA");
    // Level 1 now holds numbers 1, 9 and 17; every other level holds one question.
    const Source source = readQuestionFile(join(rows)).source();
    // Level 1 holds 1, 9 and 17: each takes a third of [0, 1).
    struct Case {
        double r;
        int n;
    };
    // The boundaries lie at a third and two thirds. So 0.3333 still gives 1, 0.3334 gives 9,
    // 0.6666 gives 9 and 0.6667 gives 17.
    for (Case c : {Case{0.0, 1}, {0.3333, 1}, {0.3334, 9}, {0.6666, 9}, {0.6667, 17}, {1 - 0x1p-53, 17}})
        EXPECT_EQ(source.draw(0, c.r), c.n) << c.r;
    // numbersOf lists the level's numbers in ascending order, even though 9 and 17 came after the
    // others in the file.
    EXPECT_EQ(std::vector<int>(source.numbersOf(1).begin(), source.numbersOf(1).end()), (std::vector<int>{1, 9, 17}));
}

TEST(OwnQuestionDraw, WithAllTwentyInALevelItIsTheBuiltInDraw) {
    const Source full = loadQuestionFile(QX_SOURCE_DIR "/catalog/questions.tsv").source();
    for (int k = 0; k < kLevels; ++k)
        for (double r : {0.0, 0x1p-24, 0.05, 0.0999999, 0.1, 0.5, 0.73, 0.95, 1 - 0x1p-24}) {
            // Worked through: for k = 2 and r = 0.73, 14.6 + 40 + 1 = 55.6 gives 55. In level 1, r
            // = 0.0999999 gives 2 and r = 0.1 gives 3.
            const int expected = static_cast<int>(std::floor(20 * r + 20 * k + 1));
            EXPECT_EQ(full.draw(k, r), expected) << "k " << k << ", r " << r;
            // The built-in table must draw the same numbers as the full file.
            EXPECT_EQ(Source::builtIn().draw(k, r), expected) << "k " << k << ", r " << r;
        }
}

TEST(OwnQuestionDraw, TheFileAnswersForItsOwnNumbersAndTheBuiltInTableStaysAsItIs) {
    const Source own = readQuestionFile(join(goodRows())).source();
    EXPECT_EQ(own.question(21).text, "Was ist die Antwort in Stufe 2?");
    EXPECT_EQ(own.question(21).right, 'C');
    // Level 2 holds only 21, so r = 0.9 draws it. The built-in table draws floor(18 + 20 + 1) = 39
    // for the same r.
    EXPECT_EQ(own.draw(1, 0.9), 21);
    // Number 22 is absent because level 2 of the good file holds only 21.
    EXPECT_FALSE(own.has(22));
    EXPECT_EQ(own.question(22).right, '\0') << "a number the file leaves out is never right";
    EXPECT_NE(Source::builtIn().question(21).text, own.question(21).text);
    EXPECT_EQ(Source::builtIn().draw(1, 0.9), 39);
}

}  // namespace
}  // namespace qx::catalog
