#include "catalog/question_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <optional>
#include <variant>

#include "catalog/row_rules.h"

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

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What Windows-1252 has at 0x80 to 0x9F; 0 where it has nothing.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Decoded {
    std::string text;  // UTF-8, without a byte-order mark
    std::string encoding;
};

// The UTF-16 after a byte-order mark, as UTF-8; a fault where a surrogate
// stands alone or a byte is left over.
std::variant<Decoded, Fault> fromUtf16(std::string_view bytes, bool bigEndian) {
    Decoded out{{}, bigEndian ? "UTF-16 BE" : "UTF-16 LE"};
    out.text.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    int line = 1;
    auto broken = [&] {
        return Fault{line, "Die Zeile ist kein gültiges UTF-16; speichern Sie die Datei noch einmal, "
                           "am besten als Text in UTF-8"};
    };
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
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

// Whether the bytes hold at least one well-formed UTF-8 sequence of more than
// one byte: a file with those and a broken one is UTF-8 gone wrong, not
// Windows-1252, whose umlauts are single bytes among plain ASCII.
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

std::variant<Decoded, Fault> fromWindows1252(std::string_view bytes) {
    Decoded out{{}, "Windows-1252"};
    out.text.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        char32_t u = c;
        if (c >= 0x80 && c <= 0x9F) u = kWindows1252High[c - 0x80];
        if (u == 0)
            return Fault{lineAt(bytes, i),
                         "Die Zeile ist weder gültiges UTF-8 noch Windows-1252; speichern Sie die Datei als Text "
                         "in UTF-8"};
        appendUtf8(out.text, u);
    }
    return out;
}

// The file's text as UTF-8, and how it was stored; or what makes it
// unreadable as text, when nothing else is checked.
std::variant<Decoded, Fault> decode(std::string_view bytes) {
    if (bytes.empty()) return Fault{0, std::string(kEmptyFile)};
    if (bytes.size() > kMaxFileBytes) return tooBig(bytes.size());
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes, false);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes, true);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        return Fault{lineAt(bytes, nul),
                     "Die Zeile enthält ein Nullbyte: das ist keine Textdatei, oder UTF-16 ohne Byte-Order-Mark; "
                     "speichern Sie die Tabelle als Text in UTF-8"};
    const std::size_t bad = firstInvalidUtf8(bytes);
    if (bad == std::string_view::npos) return Decoded{std::string(bytes), "UTF-8"};
    if (hasUtf8Sequence(bytes))
        return Fault{lineAt(bytes, bad),
                     "Die Zeile ist kein gültiges UTF-8, obwohl die Datei sonst UTF-8 ist; speichern Sie die "
                     "Datei noch einmal in UTF-8"};
    return fromWindows1252(bytes);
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
    std::string_view name;  // in small letters
    std::size_t column;
};
constexpr std::array<ColumnName, 22> kColumnNamesRead = {{
    {"nummer", kNumberColumn},
    {"number", kNumberColumn},
    {"nr.", kNumberColumn},
    {"nr", kNumberColumn},
    {"stufe", kLevelColumn},
    {"level", kLevelColumn},
    {"frage", kQuestionColumn},
    {"question", kQuestionColumn},
    {"a", kFirstAnswerColumn},
    {"b", kFirstAnswerColumn + 1},
    {"c", kFirstAnswerColumn + 2},
    {"d", kFirstAnswerColumn + 3},
    {"antwort a", kFirstAnswerColumn},
    {"antwort b", kFirstAnswerColumn + 1},
    {"antwort c", kFirstAnswerColumn + 2},
    {"antwort d", kFirstAnswerColumn + 3},
    {"richtig", kRightColumn},
    {"right", kRightColumn},
    {"lösung", kRightColumn},
    {"loesung", kRightColumn},
    {"richtige antwort", kRightColumn},
    {"answer", kRightColumn},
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

std::optional<std::size_t> columnNamed(std::string_view name) {
    const std::string small = lower(trimmed(name));
    for (const ColumnName& c : kColumnNamesRead)
        if (c.name == small) return c.column;
    return std::nullopt;
}

// The separator is the one that cuts the header line into the most names
// the reader knows; a header the reader cannot read at all keeps the tab.
char findSeparator(std::string_view text) {
    char best = '\t';
    std::size_t most = 0;
    for (char separator : {'\t', ';', ','}) {
        Fields fields(text, separator);
        Record header;
        while (fields.next(header) && blank(header)) {
        }
        const auto known = static_cast<std::size_t>(std::count_if(
            header.fields.begin(), header.fields.end(), [](const std::string& f) { return columnNamed(f).has_value(); }));
        if (known > most) best = separator, most = known;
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

// ---- The rows --------------------------------------------------------------

class Reader {
public:
    explicit Reader(QuestionFile& file) : file_(file) {}

    void read(std::string_view text) {
        file_.separator = findSeparator(text);
        Fields fields(text, file_.separator);
        Record record;
        while (fields.next(record) && blank(record)) {
        }
        if (record.fields.empty() || blank(record)) {
            fail(0, std::string(kEmptyFile));
            return;
        }
        if (!header(record)) return;
        bool questions = false;
        while (fields.next(record)) {
            if (record.unclosed) {
                fail(record.line,
                     "Ein Feld beginnt mit einem Anführungszeichen, das nie geschlossen wird; alles bis zum Ende der "
                     "Datei wäre dieses eine Feld. Schließen Sie es mit \", oder löschen Sie es");
                return;
            }
            if (blank(record)) continue;
            questions = true;
            row(record);
        }
        if (!questions) {
            fail(0, "Die Datei enthält nur die Kopfzeile und keine Fragen");
            return;
        }
        emptyLevels();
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
        const auto named = static_cast<std::size_t>(
            std::count_if(found.begin(), found.end(), [](const auto& f) { return !f.empty(); }));
        if (named < kFewestNamesOfAHeader) {
            fail(line, "Die erste Zeile muss die Kopfzeile sein, mit den Spalten " + std::string(kColumnsNamed));
            return false;
        }
        std::vector<std::size_t> missing;
        for (std::size_t c = kQuestionColumn; c < kColumns; ++c)
            if (found[c].empty()) missing.push_back(c);
        bool fine = true;
        if (!missing.empty()) {
            fail(line, std::string(missing.size() == 1 ? "In der Kopfzeile fehlt die Spalte " : "In der Kopfzeile fehlen die Spalten ") +
                           nameList(missing) + "; eine Frage hat " + std::string(kColumnsNamed));
            fine = false;
        }
        if (found[kNumberColumn].empty() && found[kLevelColumn].empty()) {
            fail(line, "In der Kopfzeile fehlt eine Spalte »Nummer« (1 bis 300) oder »Stufe« (1 bis 15), die jeder "
                       "Frage ihre Stufe gibt");
            fine = false;
        }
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
        std::string right(at[kRightColumn]);
        if (right.size() == 1 && right[0] >= 'a' && right[0] <= 'd') right[0] = static_cast<char>(right[0] - 'a' + 'A');
        for (std::size_t c = kQuestionColumn; c < kRightColumn; ++c) columns[c] = at[c];
        columns[kRightColumn] = right;
        const std::vector<RowFault> faults = checkRow(columns, FileKind::Own);
        for (const RowFault& f : faults) fail(line, say(f, columns), question);
        Question q{};
        q.number = number(line, at, question, true);
        const bool letterFine =
            std::none_of(faults.begin(), faults.end(), [](const RowFault& f) { return f.rule == Rule::RightLetter; });
        q.right = letterFine ? right[0] : '\0';
        Pending pending{file_.rows.size(), {}};
        for (std::size_t i = 0; i < 5; ++i) pending.texts[i] = std::string(columns[kQuestionColumn + i]);
        pending_.push_back(std::move(pending));
        file_.rows.push_back({line, q});
    }

    // A whole number from 1 to `highest`, blanks trimmed, leading zeros
    // allowed; nullopt if it is none, 0 if it is out of range.
    static std::optional<int> whole(std::string_view text, int highest) {
        if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        // Past three more digits the number is too big anyway.
        const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
        int n = 0;
        if (digits.size() <= 3)
            for (char c : digits) n = n * 10 + (c - '0');
        return n >= 1 && n <= highest ? n : 0;
    }

    // The row's number, from its number or its level or both, or 0 if it is
    // no good; said as a fault only if `judge`.
    int number(int line, const std::array<std::string_view, kKnownColumns>& at, std::string_view question,
               bool judge) {
        auto refuse = [&](std::string why) {
            if (judge) fail(line, std::move(why), question);
            return 0;
        };
        // A level or a number, 1 to `most`, or 0 once refused.
        auto wholeIn = [&](const std::string& what, std::string_view text, int most) {
            if (text.empty()) return refuse(what + " ist leer");
            const std::optional<int> v = whole(text, most);
            const std::string range = std::to_string(most);
            if (!v) return refuse(what + " " + quote(text) + " ist keine ganze Zahl von 1 bis " + range);
            if (*v == 0) return refuse(what + " " + quote(text) + " liegt nicht zwischen 1 und " + range);
            return *v;
        };
        int level = 0;
        if (where_[kLevelColumn] != kNowhere && (level = wholeIn("Die Stufe", at[kLevelColumn], kLevels)) == 0)
            return 0;
        int n = 0;
        if (where_[kNumberColumn] != kNowhere) {
            n = wholeIn("Die Nummer", at[kNumberColumn], kQuestions);
            if (n == 0) return 0;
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

    bool levelIsEmpty(int level) const {
        return std::all_of(lineOf_.begin() + firstOfLevel(level) - 1, lineOf_.begin() + lastOfLevel(level),
                           [](int line) { return line == 0; });
    }

    // A run of empty levels is one fault: a file with only a few rows would
    // otherwise list nearly every level.
    void emptyLevels() {
        const bool byLevel = where_[kLevelColumn] != kNowhere;
        const std::string hint = byLevel
                                     ? ""
                                     : "; die Nummer bestimmt die Stufe: 1 bis 20 sind Stufe 1, 21 bis 40 Stufe 2 "
                                       "und so fort. Oder geben Sie der Datei eine Spalte »Stufe« mit 1 bis 15";
        for (int level = 1; level <= kLevels;) {
            int last = level;
            while (last <= kLevels && levelIsEmpty(last)) ++last;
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
    for (const std::string& name : file.ignoredColumns)
        out.push_back("Die Spalte " + quote(name) + " gehört zu keiner Frage und bleibt unbeachtet");
    return out;
}

QuestionFile readQuestionFile(std::string bytes) {
    QuestionFile file;
    std::variant<Decoded, Fault> decoded = decode(bytes);
    if (Fault* f = std::get_if<Fault>(&decoded)) {
        file.faults.push_back(std::move(*f));
        return file;
    }
    Decoded& text = std::get<Decoded>(decoded);
    file.encoding = text.encoding;
    Reader(file).read(text.text);
    return file;
}

QuestionFile loadQuestionFile(const std::filesystem::path& path) {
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
    return readQuestionFile(std::move(bytes));
}

}  // namespace qx::catalog
