#include "catalog/question_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <optional>
#include <variant>

#include "catalog/row_rules.h"
#include "catalog/workbook.h"

namespace qx::catalog {

namespace {

constexpr std::size_t kLongestQuote = 30;
// A question is named by its first words, as far as they go.
constexpr std::size_t kQuestionWords = 3, kQuestionStart = 24;
constexpr std::array<std::string_view, kColumns> kColumnNames = {
    "Die Nummer", "Die Frage", "Antwort A", "Antwort B", "Antwort C", "Antwort D", "Der richtige Buchstabe"};
constexpr std::string_view kEmptyFile =
    "Die Datei ist leer; ihre erste Zeile ist die Kopfzeile, dann folgt eine Frage je Zeile";
constexpr std::string_view kColumnsNamed = "Nummer (oder Stufe), Frage, A, B, C, D und Richtig";
// A first line with fewer names the reader knows is a row, not a header: a
// lone "B" may well be a right letter.
constexpr std::size_t kFewestNamesOfAHeader = 3;

// A piece of the file as a message shows it: control characters would do
// things to a terminal, and a whole line of text helps nobody. The text is
// valid UTF-8 by now, so cutting before a character start keeps it valid.
std::string shown(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;
        if (starts && ++count > longest) {
            out += "…";
            break;
        }
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return out;
}

std::string quote(std::string_view text) { return "»" + shown(text, kLongestQuote) + "«"; }

}  // namespace

std::string questionStart(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t words = 0; words < kQuestionWords && end < text.size(); ++words) {
        const std::size_t blank = text.find(' ', text.find_first_not_of(' ', end));
        end = blank == std::string_view::npos ? text.size() : blank;
    }
    const std::string start = shown(text.substr(0, end), kQuestionStart);
    return end >= text.size() || start.ends_with("…") ? start : start + " …";
}

namespace {

std::string range(std::size_t low, std::size_t high) { return std::to_string(low) + " bis " + std::to_string(high); }

// Every rule's message in German, for the person who wrote the file.
std::string say(const RowFault& f, const std::vector<std::string_view>& columns) {
    const std::string name(kColumnNames[f.column]);
    const Limits& limit = limits(FileKind::Own);
    switch (f.rule) {
        case Rule::Columns:
            return "Die Zeile hat " + std::to_string(f.count) + (f.count == 1 ? " Spalte" : " Spalten") +
                   ", die Kopfzeile " + std::to_string(f.other) + "; fehlt ein Feld, oder steht ein Trennzeichen zu viel?";
        case Rule::NotUtf8: return name + " ist kein gültiges UTF-8";
        case Rule::Empty: return name + " ist leer";
        case Rule::Blanks: return name + " hat Leerzeichen am Anfang oder Ende";
        case Rule::LineBreak:
            return name + " enthält einen Zeilenumbruch in der Zelle; schreiben Sie den Text in eine Zeile, "
                          "der Bildschirm bricht ihn selbst um";
        case Rule::ControlCharacter: return name + " enthält ein Steuerzeichen";
        case Rule::Ampersand:
            return name + " enthält »&«, das auf dem Bildschirm verschwinden würde; schreiben Sie »und«";
        case Rule::QuotationMark:
            return name + " enthält Anführungszeichen (\"); setzen Sie Titel und Zitate zwischen > und <";
        case Rule::QuestionLength:
            return name + " hat " + std::to_string(f.count) + " Zeichen, erlaubt sind " +
                   range(limit.minQuestion, limit.maxQuestion);
        case Rule::AnswerLength:
            return name + " hat " + std::to_string(f.count) + " Zeichen, erlaubt sind " +
                   range(limit.minAnswer, limit.maxAnswer);
        case Rule::RepeatedAnswer:
            return name + " ist dieselbe wie " + std::string(kColumnNames[f.other]) + " (" + quote(columns[f.column]) +
                   ")";
        case Rule::RightLetter:
            if (columns[kRightColumn].empty()) return name + " fehlt; er muss A, B, C oder D sein";
            return name + " muss A, B, C oder D sein, nicht " + quote(columns[kRightColumn]);
        case Rule::RightIsNoAnswer:
            return std::string("Die richtige Antwort ") + answerLetter(f.column) +
                   " ist »/«; »/« steht für eine Antwort, die es nicht gibt, und ist nie richtig";
    }
    return {};
}

Fault tooBig(std::uintmax_t bytes) {
    // Tenths of a megabyte, rounded up, so that a file just over the limit
    // does not read as exactly at it.
    const std::uintmax_t tenths = (bytes + 99'999) / 100'000;
    return {0, "Die Datei ist mit " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
                   " MB zu groß für eine Fragendatei, erlaubt sind höchstens " +
                   std::to_string(kMaxFileBytes / 1'000'000) + " MB; ist es die richtige Datei?"};
}

int lineAt(std::string_view text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// ---- The encodings ---------------------------------------------------------

// The 8-bit code pages a spreadsheet may still save in, 0x80 to 0xFF; 0
// where one has no character.
using HighHalf = std::array<char16_t, 128>;
constexpr HighHalf kWindows1252 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
constexpr HighHalf kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0x0000, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};
constexpr HighHalf kDos850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
struct CodePage {
    std::string_view name;
    const HighHalf& high;
};
// In this order of preference where two read a file alike.
constexpr std::array<CodePage, 3> kCodePages = {{
    {"Windows-1252", kWindows1252}, {"Mac Roman", kMacRoman}, {"DOS (Codepage 850)", kDos850}}};

struct Decoded {
    std::string text;  // UTF-8, without a byte-order mark
    std::string encoding;
};

constexpr std::string_view kSaveAsUtf8 =
    "speichern Sie die Tabelle als „CSV UTF-8“ (Excel) oder als Text CSV mit dem Zeichensatz „Unicode (UTF-8)“ "
    "(LibreOffice), oder gleich als .ods oder .xlsx";

// The UTF-16 from `start` on, as UTF-8; a fault where a surrogate stands
// alone or a byte is left over.
std::variant<Decoded, Fault> fromUtf16(std::string_view bytes, bool bigEndian, std::size_t start) {
    Decoded out{{}, bigEndian ? "UTF-16 BE" : "UTF-16 LE"};
    out.text.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    int line = 1;
    auto broken = [&] {
        return Fault{line, "Die Zeile ist kein gültiges UTF-16; " + std::string(kSaveAsUtf8)};
    };
    for (std::size_t i = start; i < bytes.size(); i += 2) {
        if (i + 1 == bytes.size()) return broken();
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return broken();
            const char16_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return broken();
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return broken();
        }
        if (c == '\n') ++line;
        appendUtf8(out.text, c);
    }
    return out;
}

// UTF-16 without a byte-order mark, as some programs write it: nearly every
// other byte is a zero, on the same side. Which side, or nullopt.
std::optional<bool> utf16BigEndianWithoutMark(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return std::nullopt;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++zeros[i % 2];
    const std::size_t units = bytes.size() / 2;
    if (zeros[1] * 10 >= units * 9 && zeros[0] == 0) return false;
    if (zeros[0] * 10 >= units * 9 && zeros[1] == 0) return true;
    return std::nullopt;
}

// Whether the bytes hold at least one well-formed UTF-8 sequence of more than
// one byte: a file with those and a broken one is UTF-8 gone wrong, not an
// 8-bit code page, whose umlauts are single bytes among plain ASCII.
bool hasUtf8Sequence(std::string_view bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0xC2 || c > 0xF4) continue;
        const std::size_t length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + length <= bytes.size() &&
            firstInvalidUtf8(bytes.substr(i, length)) == std::string_view::npos)
            return true;
    }
    return false;
}

// How a code page reads the bytes: the characters, with where each began.
struct Reading {
    std::u32string text;
    bool complete = true;  // every byte had a character
    std::size_t firstMissing = 0;
};

Reading readAs(std::string_view bytes, const HighHalf& high) {
    Reading r;
    r.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const char32_t u = c < 0x80 ? c : high[c - 0x80];
        if (u == 0 && r.complete) r.complete = false, r.firstMissing = i;
        r.text += u;
    }
    return r;
}

bool isAsciiWordCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// What a word may hold besides ASCII: the letters of Latin-1 (ä, ß, é …),
// the apostrophes of "geht’s" and "geht´s", dashes and the soft hyphen.
bool fitsInAWord(char32_t c) {
    return (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == 0x2019 || c == 0xB4 || c == 0x2013 ||
           c == 0x2014 || c == 0xAD;
}
bool isGermanLetter(char32_t c) {
    return c == U'ä' || c == U'ö' || c == U'ü' || c == U'Ä' || c == U'Ö' || c == U'Ü' || c == U'ß';
}

// The first word in which a character that is no letter stands between two
// that belong to words ("FŸnf", "hei§t", "Kšln"): what a wrong code page
// makes of umlauts. Empty if every word reads as words do.
std::u32string garbledWord(const std::u32string& text) {
    // A no-break space parts words as a blank does.
    auto inWord = [](char32_t c) { return isAsciiWordCharacter(c) || (c >= 0x80 && c != 0xA0); };
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char32_t c = text[i];
        if (c < 0x80 || fitsInAWord(c) || !inWord(text[i - 1]) || !inWord(text[i + 1])) continue;
        std::size_t first = i, last = i;
        while (first > 0 && inWord(text[first - 1])) --first;
        while (last + 1 < text.size() && inWord(text[last + 1])) ++last;
        return text.substr(first, last - first + 1);
    }
    return {};
}

// How many signs that are no letter cling to a word ("CafŽ", "Fu§"), and
// capitals with accents after small letters ("CafÄ"): what a wrong code page
// makes of a word's last letter. Quotation marks, dashes and the like cling
// to words by right and are not counted.
long clingingSigns(const std::u32string& text) {
    constexpr std::u32string_view kPunctuation = U"„“”‚‘’«»‹›…–—€°§•™®©·";
    auto letter = [](char32_t c) { return (c < 0x80 && isAsciiWordCharacter(c) && !(c >= '0' && c <= '9')) ||
                                          (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7); };
    auto small = [](char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); };
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7 && i > 0 && small(text[i - 1])) ++count;
        if (c < 0x80 || fitsInAWord(c) || c == 0xA0 || kPunctuation.find(c) != std::u32string_view::npos) continue;
        if ((i > 0 && letter(text[i - 1])) || (i + 1 < text.size() && letter(text[i + 1]))) ++count;
    }
    return count;
}

std::string utf8Of(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// Bytes that are no UTF-8, read by the code page that makes words of them:
// of those that do, the one with the fewest signs clinging to words, then
// the most German umlauts and ß, and Windows-1252 where they are alike. A file no code page makes sense of is
// refused, naming the word that came out garbled, rather than played with
// letters nobody typed.
std::variant<Decoded, Fault> fromCodePage(std::string_view bytes) {
    std::optional<Decoded> best;
    std::pair<long, long> bestScore{LONG_MIN, LONG_MIN};
    std::u32string garbled;
    std::optional<std::size_t> missing;
    for (const CodePage& page : kCodePages) {
        const Reading r = readAs(bytes, page.high);
        if (!r.complete) {
            if (!missing) missing = r.firstMissing;
            continue;
        }
        const std::u32string word = garbledWord(r.text);
        if (!word.empty()) {
            if (garbled.empty()) garbled = word;
            continue;
        }
        const std::pair<long, long> score{-clingingSigns(r.text),
                                          std::count_if(r.text.begin(), r.text.end(), isGermanLetter)};
        if (score > bestScore) best = Decoded{utf8Of(r.text), std::string(page.name)}, bestScore = score;
    }
    if (best) return *best;
    if (!garbled.empty())
        return Fault{0, "Die Datei ist in keinem bekannten Zeichensatz gespeichert: das Wort »" + utf8Of(garbled) +
                            "« käme verstümmelt auf den Bildschirm; " + std::string(kSaveAsUtf8)};
    return Fault{lineAt(bytes, missing.value_or(0)),
                 "Die Zeile enthält Zeichen, die kein bekannter Zeichensatz kennt; " + std::string(kSaveAsUtf8)};
}

// What a file that is no table seems to be, in the words of the person who
// picked it.
std::optional<std::string> notATable(FileFormat format) {
    const std::string pick = "; wählen Sie die Tabelle mit den Fragen (.ods, .xlsx oder CSV)";
    switch (format) {
        case FileFormat::Text:
        case FileFormat::Ods:
        case FileFormat::Xlsx: return std::nullopt;
        case FileFormat::OldExcel:
            return "Das ist eine Arbeitsmappe im alten Excel-Format (.xls) oder eine mit Kennwort geschützte; öffnen "
                   "Sie sie in Excel oder LibreOffice und speichern Sie sie als .xlsx oder .ods, ohne Kennwort";
        case FileFormat::BrokenZip: return std::string(kBrokenWorkbook);
        case FileFormat::OtherZip:
            return "Das ist ein gepacktes Archiv oder ein Textdokument, keine Tabelle" + pick;
        case FileFormat::Pdf:
            return "Das ist ein PDF-Dokument, keine Tabelle; aus einem PDF lassen sich die Fragen nicht lesen" + pick;
        case FileFormat::Picture: return "Das ist ein Bild, keine Tabelle" + pick;
        case FileFormat::Program: return "Das ist ein Programm, keine Tabelle" + pick;
    }
    return std::nullopt;
}

// The file's text as UTF-8, and how it was stored; or what makes it
// unreadable as text, when nothing else is checked.
std::variant<Decoded, Fault> decode(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes, false, 2);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes, true, 2);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (bytes.find('\0') != std::string_view::npos) {
        if (const std::optional<bool> bigEndian = utf16BigEndianWithoutMark(bytes))
            return fromUtf16(bytes, *bigEndian, 0);
        return Fault{0, "Das ist keine Tabelle, sondern eine andere Art Datei; wählen Sie die Tabelle mit den "
                        "Fragen (.ods, .xlsx oder CSV)"};
    }
    const std::size_t bad = firstInvalidUtf8(bytes);
    if (bad == std::string_view::npos) return Decoded{std::string(bytes), "UTF-8"};
    if (hasUtf8Sequence(bytes))
        return Fault{lineAt(bytes, bad),
                     "Die Zeile ist kein gültiges UTF-8, obwohl die Datei sonst UTF-8 ist; " + std::string(kSaveAsUtf8)};
    return fromCodePage(bytes);
}

// ---- The fields ------------------------------------------------------------

struct Record {
    int line = 0;  // the spreadsheet's row: a line break inside quotes starts none
    std::vector<std::string> fields;
    bool unclosed = false;  // a quoted field ran to the end of the file
};

// Cuts the text into records and fields as RFC 4180 has it: a field that
// begins with a quotation mark (after blanks, which some writers put there)
// runs to the next one that is not doubled, separators and line breaks
// included; anywhere else a quotation mark is a character like any other.
// Lines end with "\r\n", "\n" or "\r".
class Fields {
public:
    Fields(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool next(Record& record) {
        if (at_ >= text_.size()) return false;
        record.line = ++line_;
        record.fields.assign(1, std::string());
        record.unclosed = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            std::string& field = record.fields.back();
            if (c == separator_) {
                record.fields.emplace_back();
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
                return true;
            } else if (c == '"' && field.find_first_not_of(' ') == std::string::npos) {
                field.clear();
                if (!quoted(field)) {
                    record.unclosed = true;
                    return true;
                }
            } else {
                field += c;
            }
        }
        return true;
    }

private:
    // Past an opening quotation mark: false if no closing one comes.
    bool quoted(std::string& field) {
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c != '"') {
                field += c;
            } else if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else {
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    int line_ = 0;
};

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool blank(const Record& r) {
    return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

// ---- The header ------------------------------------------------------------

// What a column of the header holds: a field of the rows' order, or the level.
constexpr std::size_t kLevelColumn = kColumns;
constexpr std::size_t kKnownColumns = kColumns + 1;

struct ColumnName {
    std::string_view key;  // as key() makes it
    std::size_t column;
};
constexpr std::size_t kA = kFirstAnswerColumn, kB = kA + 1, kC = kA + 2, kD = kA + 3;
// The names people give the columns, in German and English, and those of
// the quiz tools teachers know (answers numbered 1 to 4); the help, the
// manual pages and the README list the same.
constexpr std::array<ColumnName, 42> kColumnNamesRead = {{
    {"nummer", kNumberColumn},      {"number", kNumberColumn},        {"nr", kNumberColumn},
    {"no", kNumberColumn},          {"stufe", kLevelColumn},          {"level", kLevelColumn},
    {"frage", kQuestionColumn},     {"question", kQuestionColumn},    {"a", kA},
    {"b", kB},                      {"c", kC},                        {"d", kD},
    {"antworta", kA},               {"antwortb", kB},                 {"antwortc", kC},
    {"antwortd", kD},               {"answera", kA},                  {"answerb", kB},
    {"answerc", kC},                {"answerd", kD},                  {"antwort1", kA},
    {"antwort2", kB},               {"antwort3", kC},                 {"antwort4", kD},
    {"answer1", kA},                {"answer2", kB},                  {"answer3", kC},
    {"answer4", kD},                {"richtig", kRightColumn},        {"right", kRightColumn},
    {"lösung", kRightColumn},       {"loesung", kRightColumn},        {"korrekt", kRightColumn},
    {"correct", kRightColumn},      {"antwort", kRightColumn},        {"answer", kRightColumn},
    {"richtigeantwort", kRightColumn}, {"korrekteantwort", kRightColumn}, {"correctanswer", kRightColumn},
    {"rightanswer", kRightColumn},  {"richtigerbuchstabe", kRightColumn}, {"solution", kRightColumn},
}};
// How the messages name the columns of the header.
constexpr std::array<std::string_view, kKnownColumns> kHeaderNames = {"Nummer", "Frage", "A", "B",
                                                                     "C",      "D",     "Richtig", "Stufe"};

// Small letters, the German capitals with umlauts included.
std::string lower(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
        if (out[i] == '\xC3' && i + 1 < out.size() && (out[i + 1] == '\x84' || out[i + 1] == '\x96' || out[i + 1] == '\x9C'))
            out[++i] += 0x20;
    }
    return out;
}

// A name as it is compared: in small letters, with only its letters and
// digits, so that "Antwort A", "antwort a)" and "AntwortA" are one name.
std::string key(std::string_view name) {
    std::string out;
    for (char c : lower(name))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c & 0x80)) out += c;
    return out;
}

std::optional<std::size_t> columnNamed(std::string_view name) {
    const std::string k = key(name);
    for (const ColumnName& c : kColumnNamesRead)
        if (c.key == k) return c.column;
    return std::nullopt;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The column a name the reader does not know was perhaps meant to be: one
// of `wanted` whose name is a slip or two away.
std::optional<std::size_t> meant(std::string_view name, const std::vector<std::size_t>& wanted) {
    const std::string k = key(name);
    constexpr std::size_t kShortestGuessed = 4, kSlips = 2;
    if (k.size() < kShortestGuessed || k.size() > 40) return std::nullopt;
    for (const ColumnName& c : kColumnNamesRead)
        if (c.key.size() >= kShortestGuessed && std::find(wanted.begin(), wanted.end(), c.column) != wanted.end() &&
            editDistance(k, c.key) <= kSlips)
            return c.column;
    return std::nullopt;
}

std::size_t knownNames(const Record& r) {
    std::array<bool, kKnownColumns> named{};
    for (const std::string& f : r.fields)
        if (const auto c = columnNamed(f)) named[*c] = true;
    return static_cast<std::size_t>(std::count(named.begin(), named.end(), true));
}

// The header is the first row that names enough columns; rows above it are
// a title. Only the first few rows are looked at: further down, a row that
// happens to hold "A", "B" and "C" is a question. The header's index, or
// nullopt.
constexpr std::size_t kRowsAboveTheHeader = 4;
std::optional<std::size_t> headerIndex(const std::vector<Record>& records) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < records.size() && seen <= kRowsAboveTheHeader; ++i) {
        if (blank(records[i])) continue;
        if (knownNames(records[i]) >= kFewestNamesOfAHeader) return i;
        ++seen;
    }
    return std::nullopt;
}

// The records that are not blank (the reader passes over blank ones), and
// one whose quotation mark is never closed; at most `most` of them.
std::vector<Record> recordsOf(std::string_view text, char separator, std::size_t most = SIZE_MAX) {
    std::vector<Record> out;
    Fields fields(text, separator);
    for (Record r; out.size() < most && fields.next(r);)
        if (!blank(r) || r.unclosed) out.push_back(r);
    return out;
}

// The separator is the one that cuts the header row into the most names the
// reader knows; where no row is a header, the one that cuts the first row
// into the most fields; where they are alike, the tab.
char findSeparator(std::string_view text) {
    char best = '\t';
    std::pair<std::size_t, std::size_t> most{0, 0};
    for (char separator : {'\t', ';', ','}) {
        const std::vector<Record> records = recordsOf(text, separator, kRowsAboveTheHeader + 1);
        const auto header = headerIndex(records);
        const std::pair<std::size_t, std::size_t> score{header ? knownNames(records[*header]) : 0,
                                                        records.empty() ? 0 : records.front().fields.size()};
        if (score > most) best = separator, most = score;
    }
    return best;
}

std::string nameList(const std::vector<std::size_t>& columns) {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += std::string(i == 0 ? "" : i + 1 == columns.size() ? " und " : ", ") + "»" +
               std::string(kHeaderNames[columns[i]]) + "«";
    return out;
}

// ---- The right answer ------------------------------------------------------

struct RightAnswer {
    char letter = '\0';  // '\0' if none could be told
    std::string fault;   // why not, where the rule's own words would mislead
};

// The right answer as people write it: its letter in any case and dress
// ("B", "b)", "(B)", "Antwort B"), its place 1 to 4, or its text, which must
// then be the text of exactly one answer, case and blanks aside. Where the
// letter or place names another answer than the text does, it is said.
RightAnswer rightAnswer(std::string_view written, const std::vector<std::string_view>& columns) {
    const std::string w(trimmed(written));
    if (w.empty()) return {};
    std::string k = key(w);
    for (std::string_view word : {"antwort", "answer"})
        if (k.size() == word.size() + 1 && k.starts_with(word)) k.erase(0, word.size());
    std::optional<std::size_t> byPlace;
    if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'd') byPlace = static_cast<std::size_t>(k[0] - 'a');
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '4') byPlace = static_cast<std::size_t>(k[0] - '1');
    auto squeezed = [](std::string_view s) {
        std::string out;
        for (char c : lower(s))
            if (c != ' ') out += c;
        return out;
    };
    std::vector<std::size_t> byText;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string_view answer = columns[kFirstAnswerColumn + i];
        if (!answer.empty() && answer != kNoAnswer && squeezed(answer) == squeezed(w)) byText.push_back(i);
    }
    auto letter = [](std::size_t i) { return static_cast<char>('A' + i); };
    auto answers = [&](const std::vector<std::size_t>& which) {
        std::vector<std::size_t> columnsOf;
        for (std::size_t i : which) columnsOf.push_back(kFirstAnswerColumn + i);
        return nameList(columnsOf);
    };
    if (byPlace && (byText.empty() || byText == std::vector<std::size_t>{*byPlace})) return {letter(*byPlace), {}};
    if (byPlace)
        return {'\0', "Richtig ist " + quote(w) + ": das kann Antwort " + letter(*byPlace) + " meinen oder die Antwort " +
                          answers(byText) + ", die so lautet; schreiben Sie den Buchstaben der richtigen"};
    if (byText.size() == 1) return {letter(byText[0]), {}};
    if (byText.size() > 1)
        return {'\0', "Richtig ist " + quote(w) + ", und so lauten die Antworten " + answers(byText) +
                          "; schreiben Sie den Buchstaben der richtigen"};
    return {'\0', "Der richtige Buchstabe muss A, B, C oder D sein (oder 1 bis 4, oder der Text einer der Antworten), "
                  "nicht " + quote(w)};
}

// ---- The rows --------------------------------------------------------------

class Reader {
public:
    explicit Reader(QuestionFile& file) : file_(file) {}

    void read(const std::vector<Record>& records) {
        const auto first = std::find_if(records.begin(), records.end(), [](const Record& r) { return !blank(r); });
        if (first == records.end()) {
            fail(0, std::string(kEmptyFile));
            return;
        }
        const std::optional<std::size_t> at = headerIndex(records);
        if (!at) {
            noHeader(*first);
            return;
        }
        title(records, *at);
        if (!header(records[*at])) return;
        std::vector<const Record*> rows;
        for (std::size_t i = *at + 1; i < records.size(); ++i) {
            if (records[i].unclosed) {
                fail(records[i].line,
                     "Ein Feld beginnt mit einem Anführungszeichen, das nie geschlossen wird; alles bis zum Ende der "
                     "Datei wäre dieses eine Feld. Schließen Sie es mit \", oder löschen Sie es");
                return;
            }
            if (!blank(records[i])) rows.push_back(&records[i]);
        }
        if (rows.empty()) {
            fail(0, "Die Datei enthält nur die Kopfzeile und keine Fragen");
            return;
        }
        if (byOrder_ && rows.size() != static_cast<std::size_t>(kLevels)) {
            fail(records[*at].line,
                 "Die Kopfzeile hat keine Spalte »Stufe« (oder »Nummer«); ohne sie braucht die Datei genau 15 Fragen, "
                 "eine je Stufe in der Reihenfolge der Datei, sie hat aber " + std::to_string(rows.size()) +
                     ". Geben Sie der Tabelle eine Spalte »Stufe« mit 1 bis 15");
            levelUnknown_ = true;
        }
        for (const Record* r : rows) row(*r);
        if (!levelUnknown_) emptyLevels();
        keepTexts();
    }

private:
    struct Pending {
        std::size_t row;  // in file_.rows
        std::array<std::string, 5> texts;
    };

    void fail(int line, std::string text, std::string_view question = {}) {
        file_.faults.push_back({line, std::move(text), question.empty() ? std::string() : questionStart(question)});
    }

    // No row names the columns: said of the first, with the names it seems
    // to have meant.
    void noHeader(const Record& r) {
        std::string text = "Keine Zeile ist eine Kopfzeile: die erste Zeile der Tabelle (oder die erste nach einem "
                           "Titel) nennt die Spalten " + std::string(kColumnsNamed);
        std::vector<std::size_t> all(kKnownColumns);
        for (std::size_t c = 0; c < kKnownColumns; ++c) all[c] = c;
        text += guesses(r, all);
        fail(r.line, text);
    }

    // " Meinten Sie mit »Richitg« »Richtig«?" for each unknown name of the
    // row that is a slip away from one of `wanted`.
    static std::string guesses(const Record& r, const std::vector<std::size_t>& wanted) {
        std::string out;
        for (const std::string& f : r.fields)
            if (const auto c = columnNamed(f) ? std::nullopt : meant(f, wanted))
                out += ". Die Spalte " + quote(trimmed(f)) + " kennt das Programm nicht: meinten Sie »" +
                       std::string(kHeaderNames[*c]) + "«?";
        return out;
    }

    void title(const std::vector<Record>& records, std::size_t header) {
        std::vector<int> lines;
        for (std::size_t i = 0; i < header; ++i)
            if (!blank(records[i])) lines.push_back(records[i].line);
        if (lines.empty()) return;
        file_.notes.push_back(lines.size() == 1 ? "Zeile " + std::to_string(lines[0]) +
                                                      " steht über der Kopfzeile und bleibt als Titel unbeachtet"
                                                : "Die Zeilen " + std::to_string(lines.front()) + " bis " +
                                                      std::to_string(lines.back()) +
                                                      " stehen über der Kopfzeile und bleiben als Titel unbeachtet");
    }

    // Which field holds which column; false if the rows cannot be read.
    bool header(const Record& r) {
        const int line = r.line;
        std::array<std::vector<std::size_t>, kKnownColumns> found;
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            if (const auto column = columnNamed(r.fields[i])) {
                found[*column].push_back(i);
                continue;
            }
            const std::string name(trimmed(r.fields[i]));
            if (!name.empty() && std::find(file_.ignoredColumns.begin(), file_.ignoredColumns.end(), name) ==
                                     file_.ignoredColumns.end())
                file_.ignoredColumns.push_back(name);
        }
        width_ = r.fields.size();
        for (const auto& f : found)
            if (!f.empty()) needed_ = std::max(needed_, f[0] + 1);
        std::vector<std::size_t> missing;
        for (std::size_t c = kQuestionColumn; c < kColumns; ++c)
            if (found[c].empty()) missing.push_back(c);
        bool fine = true;
        if (!missing.empty()) {
            std::vector<std::size_t> wanted = missing;
            if (found[kNumberColumn].empty() && found[kLevelColumn].empty()) wanted.push_back(kLevelColumn);
            fail(line, std::string(missing.size() == 1 ? "In der Kopfzeile fehlt die Spalte " : "In der Kopfzeile fehlen die Spalten ") +
                           nameList(missing) + "; eine Frage hat " + std::string(kColumnsNamed) + guesses(r, wanted));
            fine = false;
        }
        byOrder_ = found[kNumberColumn].empty() && found[kLevelColumn].empty();
        for (std::size_t c = 0; c < kKnownColumns; ++c)
            if (found[c].size() > 1) {
                fail(line, "Die Spalte »" + std::string(kHeaderNames[c]) + "« steht " +
                               std::to_string(found[c].size()) + "-mal in der Kopfzeile");
                fine = false;
            }
        for (std::size_t c = 0; c < kKnownColumns; ++c) where_[c] = found[c].empty() ? kNowhere : found[c][0];
        return fine;
    }

    void row(const Record& r) {
        const int line = r.line;
        std::vector<std::string_view> columns(kColumns);
        std::array<std::string_view, kKnownColumns> at{};
        for (std::size_t c = 0; c < kKnownColumns; ++c)
            if (where_[c] != kNowhere && where_[c] < r.fields.size()) at[c] = trimmed(r.fields[where_[c]]);
        const std::string_view question = at[kQuestionColumn];
        if (std::all_of(at.begin() + kQuestionColumn, at.begin() + kColumns, [](std::string_view s) { return s.empty(); })) {
            // A row begun and left: one fault, not one for each empty field.
            number(line, at, question, false);
            fail(line, "Die Zeile ist fast leer: Frage, Antworten und »Richtig« fehlen; füllen Sie sie aus, oder "
                       "löschen Sie die Zeile");
            return;
        }
        // Empty fields past the header's last column are what a spreadsheet
        // writes for a cell it once had; anything else there is a field
        // too many.
        const bool tooMany = std::any_of(r.fields.begin() + static_cast<std::ptrdiff_t>(std::min(width_, r.fields.size())),
                                         r.fields.end(), [](const std::string& f) { return !trimmed(f).empty(); });
        if (r.fields.size() < needed_ || tooMany) {
            fail(line, say({Rule::Columns, 0, r.fields.size(), width_}, columns), question);
            // The row still holds its place in its level, so that the only
            // question of a level is not reported twice.
            number(line, at, question, false);
            return;
        }
        for (std::size_t c = kQuestionColumn; c < kRightColumn; ++c) columns[c] = at[c];
        const RightAnswer right = rightAnswer(at[kRightColumn], columns);
        const std::string letter = right.letter ? std::string(1, right.letter) : std::string(at[kRightColumn]);
        columns[kRightColumn] = letter;
        const std::vector<RowFault> faults = checkRow(columns, FileKind::Own);
        std::vector<std::size_t> empty;
        for (const RowFault& f : faults)
            if (f.rule == Rule::Empty && f.column != kQuestionColumn) empty.push_back(f.column);
        // Beside two answers given, an empty one is most likely one the
        // question does not have: said once, with what to write instead.
        const bool twoGiven = empty.size() <= 2;
        for (const RowFault& f : faults) {
            if (f.rule == Rule::RightLetter && !right.fault.empty()) {
                fail(line, right.fault, question);
            } else if (f.rule == Rule::Empty && f.column != kQuestionColumn && twoGiven) {
                if (f.column != empty.front()) continue;
                fail(line, (empty.size() == 1 ? std::string(kColumnNames[f.column]) + " ist leer"
                                              : "Antwort " + std::string(1, answerLetter(empty[0])) + " und " +
                                                    answerLetter(empty[1]) + " sind leer") +
                               "; hat die Frage weniger Antworten, schreiben Sie »/« in jede leere",
                     question);
            } else {
                fail(line, say(f, columns), question);
            }
        }
        Question q{};
        q.number = number(line, at, question, true);
        const bool letterFine =
            std::none_of(faults.begin(), faults.end(), [](const RowFault& f) { return f.rule == Rule::RightLetter; });
        q.right = letterFine ? letter[0] : '\0';
        Pending pending{file_.rows.size(), {}};
        for (std::size_t i = 0; i < 5; ++i) pending.texts[i] = std::string(columns[kQuestionColumn + i]);
        pending_.push_back(std::move(pending));
        file_.rows.push_back({line, q});
    }

    // A whole number from 1 to `highest`, blanks trimmed, leading zeros and a
    // spreadsheet's ",0" or ".0" allowed; nullopt if it is none, 0 if it is
    // out of range.
    static std::optional<int> whole(std::string_view text, int highest) {
        if (const std::size_t point = text.find_first_of(".,"); point != std::string_view::npos &&
                                                                 point + 1 < text.size() &&
                                                                 text.find_first_not_of('0', point + 1) == std::string_view::npos)
            text = text.substr(0, point);
        if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        // Past three more digits the number is too big anyway.
        const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
        int n = 0;
        if (digits.size() <= 3)
            for (char c : digits) n = n * 10 + (c - '0');
        return n >= 1 && n <= highest ? n : 0;
    }

    // The row's number, from its number or its level or both, or from its
    // place in a file without either; 0 if it is no good, said as a fault
    // only if `judge`. A level the row names is taken, good or not: it has
    // a question, if one to mend.
    int number(int line, const std::array<std::string_view, kKnownColumns>& at, std::string_view question,
               bool judge) {
        auto refuse = [&](std::string why) {
            if (judge) fail(line, std::move(why), question);
            return 0;
        };
        // A level or a number, 1 to `most`, or 0 once refused.
        auto wholeIn = [&](const std::string& what, std::string_view text, int most) {
            if (text.empty()) {
                levelUnknown_ = true;
                return refuse(what + " ist leer");
            }
            const std::optional<int> v = whole(text, most);
            const std::string range = std::to_string(most);
            if (!v || *v == 0) levelUnknown_ = true;
            if (!v) return refuse(what + " " + quote(text) + " ist keine ganze Zahl von 1 bis " + range);
            if (*v == 0) return refuse(what + " " + quote(text) + " liegt nicht zwischen 1 und " + range);
            return *v;
        };
        if (byOrder_) {
            const int level = ++order_;
            if (levelUnknown_ || level > kLevels) return 0;
            claimed_[static_cast<std::size_t>(level - 1)] = true;
            lineOf_[static_cast<std::size_t>(firstOfLevel(level) - 1)] = line;
            return firstOfLevel(level);
        }
        int level = 0;
        if (where_[kLevelColumn] != kNowhere) {
            if ((level = wholeIn("Die Stufe", at[kLevelColumn], kLevels)) == 0) return 0;
            claimed_[static_cast<std::size_t>(level - 1)] = true;
        }
        int n = 0;
        if (where_[kNumberColumn] != kNowhere) {
            n = wholeIn("Die Nummer", at[kNumberColumn], kQuestions);
            if (n == 0) return 0;
            claimed_[static_cast<std::size_t>(levelOf(n) - 1)] = true;
            if (level != 0 && levelOf(n) != level)
                return refuse("Die Nummer " + std::to_string(n) + " gehört zu Stufe " + std::to_string(levelOf(n)) +
                              ", die Spalte »Stufe« sagt " + std::to_string(level) +
                              "; lassen Sie eine der beiden Spalten weg, oder machen Sie sie gleich");
        } else {
            // Numbered by level: the questions of a level in the file's order.
            n = firstOfLevel(level);
            while (n <= lastOfLevel(level) && lineOf_[static_cast<std::size_t>(n - 1)] != 0) ++n;
            if (n > lastOfLevel(level))
                return refuse("Stufe " + std::to_string(level) + " hat schon " + std::to_string(kPerLevel) +
                              " Fragen; mehr fasst eine Stufe nicht");
        }
        int& first = lineOf_[static_cast<std::size_t>(n - 1)];
        if (first != 0)
            return refuse("Die Nummer " + std::to_string(n) + " steht schon in Zeile " + std::to_string(first));
        first = line;
        return n;
    }

    // A run of levels no row names is one fault: a file with only a few rows
    // would otherwise list nearly every level. A level whose rows were
    // refused has been spoken of already.
    void emptyLevels() {
        const bool byLevel = where_[kLevelColumn] != kNowhere;
        const std::string hint = byLevel
                                     ? ""
                                     : "; die Nummer bestimmt die Stufe: 1 bis 20 sind Stufe 1, 21 bis 40 Stufe 2 "
                                       "und so fort. Oder geben Sie der Datei eine Spalte »Stufe« mit 1 bis 15";
        auto empty = [&](int level) { return !claimed_[static_cast<std::size_t>(level - 1)]; };
        for (int level = 1; level <= kLevels;) {
            int last = level;
            while (last <= kLevels && empty(last)) ++last;
            if (last == level) {
                ++level;
                continue;
            }
            const std::string numbers = byLevel ? ""
                                                : " (Nummern " + std::to_string(firstOfLevel(level)) + " bis " +
                                                      std::to_string(lastOfLevel(last - 1)) + ")";
            fail(0, (last - level == 1 ? "Stufe " + std::to_string(level) + numbers + " hat"
                                       : "Die Stufen " + std::to_string(level) + " bis " + std::to_string(last - 1) +
                                             numbers + " haben") +
                        " keine Frage; jede der 15 Stufen braucht mindestens eine" + hint);
            level = last;
        }
    }

    // The rows' texts, trimmed and unquoted, into one string that the
    // questions' views point into.
    void keepTexts() {
        std::size_t total = 0;
        for (const Pending& p : pending_)
            for (const std::string& t : p.texts) total += t.size();
        auto store = std::make_shared<std::string>();
        store->reserve(total);  // no reallocation below, so the views stay good
        for (const Pending& p : pending_) {
            Question& q = file_.rows[p.row].question;
            auto keep = [&](const std::string& t) {
                const std::size_t at = store->size();
                *store += t;
                return std::string_view(*store).substr(at, t.size());
            };
            q.text = keep(p.texts[0]);
            for (std::size_t i = 0; i < 4; ++i) q.answers[i] = keep(p.texts[1 + i]);
        }
        file_.text = std::move(store);
    }

    static constexpr std::size_t kNowhere = SIZE_MAX;
    QuestionFile& file_;
    std::array<std::size_t, kKnownColumns> where_{};
    std::size_t width_ = 0;   // the header's columns
    std::size_t needed_ = 0;  // up to the last column a question has
    std::array<int, kQuestions> lineOf_{};
    std::array<bool, kLevels> claimed_{};  // a row, good or not, names the level
    bool levelUnknown_ = false;             // a row's level could not be read
    bool byOrder_ = false;                  // neither number nor level: the file's order
    int order_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace

std::string describe(const Fault& fault) {
    if (fault.line <= 0) return fault.text;
    std::string out = "Zeile " + std::to_string(fault.line);
    if (!fault.question.empty()) out += " („" + fault.question + "“)";
    return out + ": " + fault.text;
}

std::string describe(std::string_view fileName, const Fault& fault) {
    return std::string(fileName) + ": " + describe(fault);
}

void sortFaults(std::vector<Fault>& faults) {
    std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
}

Source QuestionFile::source() const {
    std::vector<Question> questions;
    questions.reserve(rows.size());
    for (const Row& r : rows) questions.push_back(r.question);
    return Source(questions, text);
}

std::vector<std::string> howRead(const QuestionFile& file) {
    std::vector<std::string> out;
    if (file.encoding.empty()) return out;
    std::string read = "Gelesen als " + file.encoding;
    if (file.separator == '\t') read += ", die Spalten durch Tabulatoren getrennt";
    if (file.separator == ';' || file.separator == ',')
        read += std::string(", die Spalten durch »") + file.separator + "« getrennt";
    out.push_back(read);
    out.insert(out.end(), file.notes.begin(), file.notes.end());
    for (const std::string& name : file.ignoredColumns)
        out.push_back("Die Spalte " + quote(name) + " gehört zu keiner Frage und bleibt unbeachtet");
    return out;
}

QuestionFile readQuestionFile(std::string bytes, const Inflate& inflate) {
    QuestionFile file;
    if (bytes.empty()) {
        file.faults.push_back({0, std::string(kEmptyFile)});
        return file;
    }
    if (bytes.size() > kMaxFileBytes) {
        file.faults.push_back(tooBig(bytes.size()));
        return file;
    }
    const FileFormat format = formatOf(bytes);
    if (const std::optional<std::string> other = notATable(format)) {
        file.faults.push_back({0, *other});
        return file;
    }
    if (format == FileFormat::Ods || format == FileFormat::Xlsx) {
        std::variant<Sheet, std::string> sheet = readWorkbook(bytes, inflate);
        if (const std::string* why = std::get_if<std::string>(&sheet)) {
            file.faults.push_back({0, *why});
            return file;
        }
        Sheet& s = std::get<Sheet>(sheet);
        file.encoding = "Arbeitsmappe (" + s.format + "), ihre erste Tabelle";
        std::vector<Record> records;
        records.reserve(s.rows.size());
        for (Sheet::Row& r : s.rows) records.push_back({r.line, std::move(r.cells), false});
        Reader(file).read(records);
        return file;
    }
    std::variant<Decoded, Fault> decoded = decode(bytes);
    if (Fault* f = std::get_if<Fault>(&decoded)) {
        file.faults.push_back(std::move(*f));
        return file;
    }
    Decoded& text = std::get<Decoded>(decoded);
    file.encoding = text.encoding;
    file.separator = findSeparator(text.text);
    Reader(file).read(recordsOf(text.text, file.separator));
    return file;
}

QuestionFile loadQuestionFile(const std::filesystem::path& path, const Inflate& inflate) {
    QuestionFile refused;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        refused.faults.push_back({0, "Die Datei gibt es nicht"});
        return refused;
    }
    if (std::filesystem::is_directory(status)) {
        refused.faults.push_back({0, "Das ist ein Ordner, keine Datei"});
        return refused;
    }
    if (std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > kMaxFileBytes) {
            refused.faults.push_back(tooBig(size));
            return refused;
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        refused.faults.push_back({0, errno == EACCES ? "Die Datei darf nicht gelesen werden; es fehlen die Leserechte"
                                                     : "Die Datei lässt sich nicht lesen"});
        return refused;
    }
    // Read one byte past the limit at most, so that a file that grows, or a
    // device that never ends, is refused too.
    std::string bytes;
    char buffer[1 << 16];
    while (bytes.size() <= kMaxFileBytes && in.read(buffer, sizeof buffer).gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        refused.faults.push_back({0, "Die Datei lässt sich nicht lesen"});
        return refused;
    }
    return readQuestionFile(std::move(bytes), inflate);
}

}  // namespace qx::catalog
