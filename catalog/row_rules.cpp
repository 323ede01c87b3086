/*
 * Splits text into lines and tab-separated columns, checks and writes UTF-8, and checks one row's
 * columns against the row rules. checkRow refuses a row whose column count is not kColumns
 * outright. Otherwise it checks the question and the four answer columns one text at a time, then
 * repeated answers, then the right letter. It keeps only faults whose rule binds the given file
 * kind.
 */
#include "catalog/row_rules.h"

#include <algorithm>

namespace qx::catalog {

// Counts every byte that is not of the form 10xxxxxx, so a multi-byte character counts once:
// "Größe" is 7 bytes and gives 5. The count is exact only for valid UTF-8.
std::size_t characters(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A code point below 0x80 takes one byte, below 0x800 two, below 0x10000 three, and four
// otherwise. Example: U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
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

// Returns the offset of the lead byte of the first ill-formed sequence, or npos when the whole
// text is valid.
std::size_t firstInvalidUtf8(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, the surrogates
        // and anything above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // The length test comes first, so bytes past the end are never read; a sequence cut off by
        // the end counts as invalid. Example: E0 80 80 fails because 0x80 is below 0xA0.
        if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return i;
        i += length;
    }
    return std::string_view::npos;
}

// A final newline yields no empty last line, because the loop stops at the text's end. A blank
// line in the middle yields an empty view. CRLF endings lose their CR.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

// Always returns at least one column: an empty line gives one empty view, and "a\t" gives "a" and
// "".
std::vector<std::string_view> splitColumns(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

// kFirstAnswerColumn gives 'A' and each column after it gives the next letter.
char answerLetter(std::size_t column) { return static_cast<char>('A' + (column - kFirstAnswerColumn)); }

namespace {

constexpr std::size_t kAfterAnswers = kFirstAnswerColumn + 4;

bool hasControlCharacter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

std::vector<RowFault> checkRow(const std::vector<std::string_view>& columns, FileKind file) {
    // Returning here keeps every later columns[i] inside the vector; the fault carries the count
    // found and the count wanted.
    if (columns.size() != kColumns) return {{Rule::Columns, 0, columns.size(), kColumns}};
    const Limits& limit = limits(file);
    std::vector<RowFault> out;
    auto add = [&](RowFault f) {
        if (binds(f.rule, file)) out.push_back(f);
    };
    for (std::size_t i = kQuestionColumn; i < kAfterAnswers; ++i) {
        const std::string_view text = columns[i];
        // The continue leaves out all further checks of that column, lengths included.
        if (firstInvalidUtf8(text) != std::string_view::npos) {
            add({Rule::NotUtf8, i});
            continue;
        }
        if (text.empty()) {
            add({Rule::Empty, i});
            continue;
        }
        if (text.front() == ' ' || text.back() == ' ') add({Rule::Blanks, i});
        // A line break is reported instead of ControlCharacter, never both.
        if (text.find_first_of("\r\n") != std::string_view::npos)
            add({Rule::LineBreak, i});
        else if (hasControlCharacter(text))
            add({Rule::ControlCharacter, i});
        if (text.find('&') != std::string_view::npos) add({Rule::Ampersand, i});
        if (text.find('"') != std::string_view::npos) add({Rule::QuotationMark, i});
        const std::size_t length = characters(text);
        if (i == kQuestionColumn && (length < limit.minQuestion || length > limit.maxQuestion))
            add({Rule::QuestionLength, i, length});
        if (i != kQuestionColumn && (length < limit.minAnswer || length > limit.maxAnswer))
            add({Rule::AnswerLength, i, length});
    }
    for (std::size_t i = kFirstAnswerColumn + 1; i < kAfterAnswers; ++i) {
        // Empty answers and kNoAnswer are not compared, so several kNoAnswer columns raise no
        // repeat. Each repeat names only its first earlier match.
        if (columns[i].empty() || columns[i] == kNoAnswer) continue;
        for (std::size_t earlier = kFirstAnswerColumn; earlier < i; ++earlier)
            if (columns[earlier] == columns[i]) {
                add({Rule::RepeatedAnswer, i, 0, earlier});
                break;
            }
    }
    const std::string_view right = columns[kRightColumn];
    // Anything but one letter A to D is RightLetter. For a valid letter, 'C' points at
    // kFirstAnswerColumn + 2, and that answer must not be kNoAnswer.
    if (right.size() != 1 || right[0] < 'A' || right[0] > 'D')
        add({Rule::RightLetter, kRightColumn});
    else if (const std::size_t column = kFirstAnswerColumn + static_cast<std::size_t>(right[0] - 'A');
             columns[column] == kNoAnswer)
        add({Rule::RightIsNoAnswer, column});
    return out;
}

}  // namespace qx::catalog
