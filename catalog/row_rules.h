#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx::catalog {

// The rules that every row of a question file keeps: the built-in
// questions.tsv, checked when the game is built, and a player's own file,
// checked before it is played. Some rules are only the built-in catalog's own
// conventions and leave a player's file free; the table below says which.
// Each reader adds the rules of its own numbering and says the faults in its
// own words.

inline constexpr std::string_view kHeader = "number\tquestion\ta\tb\tc\td\tright";

// The columns of a row as the rules see it; a player's file may order its
// columns as it likes, and its reader puts them in this order.
inline constexpr std::size_t kNumberColumn = 0;
inline constexpr std::size_t kQuestionColumn = 1;
inline constexpr std::size_t kFirstAnswerColumn = 2;  // A; B, C and D follow
inline constexpr std::size_t kRightColumn = 6;
inline constexpr std::size_t kColumns = 7;

// Stands for an answer that an either-or question does not have.
inline constexpr std::string_view kNoAnswer = "/";

enum class FileKind { BuiltIn, Own };

// How long the texts may be, in characters. The longest texts are what the
// screen was laid out for; the built-in catalog also asks for a question of
// some substance, which a class quiz's "Was ist 7 mal 8?" need not have.
struct Limits {
    std::size_t minQuestion, maxQuestion, minAnswer, maxAnswer;
};
inline constexpr Limits kBuiltInLimits{18, 105, 1, 27};
inline constexpr Limits kOwnLimits{1, 105, 1, 27};
constexpr const Limits& limits(FileKind file) { return file == FileKind::BuiltIn ? kBuiltInLimits : kOwnLimits; }

enum class Rule {
    Columns,           // `count` columns instead of `other`
    NotUtf8,           // in `column`
    Empty,             // `column` holds nothing
    Blanks,            // `column` has blanks at its ends
    LineBreak,         // in `column`
    ControlCharacter,  // in `column`
    Ampersand,         // in `column`
    QuotationMark,     // in `column`
    QuestionLength,    // `count` characters
    AnswerLength,      // `column` has `count` characters
    RepeatedAnswer,    // `column` repeats the answer in `other`
    RightLetter,       // the right letter is none of A to D
    RightIsNoAnswer,   // the right answer, in `column`, is "/"
};

// Which files a rule binds, and why it is there.
struct RuleScope {
    Rule rule;
    bool builtIn, own;
    std::string_view why;
};
inline constexpr std::array<RuleScope, 13> kRules = {{
    {Rule::Columns, true, true, "the fields must be told apart"},
    {Rule::NotUtf8, true, true, "the screen shows UTF-8"},
    {Rule::Empty, true, true, "a button without a caption takes no answer"},
    // A player's file is trimmed instead: spreadsheets add blanks unseen.
    {Rule::Blanks, true, false, "the catalog's own tidiness"},
    {Rule::LineBreak, true, true, "a caption is one line that the control wraps itself"},
    {Rule::ControlCharacter, true, true, "the screen would show a box"},
    {Rule::Ampersand, true, true, "the screen takes \"&\" for a keyboard accelerator"},
    {Rule::QuotationMark, true, false, "the catalog sets titles and quotations between > and <"},
    {Rule::QuestionLength, true, true, "the label was laid out for this; the catalog's minimum is its own"},
    {Rule::AnswerLength, true, true, "the buttons were laid out for this"},
    {Rule::RepeatedAnswer, true, true, "two buttons alike could not be told apart"},
    {Rule::RightLetter, true, true, "the game needs a right answer"},
    {Rule::RightIsNoAnswer, true, true, "\"/\" is an answer that does not exist"},
}};
// The table lists every rule once, in the order of the enum.
constexpr bool rulesInOrder() {
    for (std::size_t i = 0; i < kRules.size(); ++i)
        if (kRules[i].rule != static_cast<Rule>(i)) return false;
    return true;
}
static_assert(rulesInOrder() && kRules.back().rule == Rule::RightIsNoAnswer);
constexpr bool binds(Rule rule, FileKind file) {
    const RuleScope& r = kRules[static_cast<std::size_t>(rule)];
    return file == FileKind::BuiltIn ? r.builtIn : r.own;
}

struct RowFault {
    Rule rule;
    std::size_t column = 0;
    std::size_t count = 0;
    std::size_t other = 0;
};

// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t characters(std::string_view s);
// The character in UTF-8, at the end of `out`.
void appendUtf8(std::string& out, char32_t c);
// Where the first byte that is not part of well-formed UTF-8 stands, or npos.
std::size_t firstInvalidUtf8(std::string_view s);
// The lines of a file, each without its line end ("\n" or "\r\n").
std::vector<std::string_view> splitLines(std::string_view text);
std::vector<std::string_view> splitColumns(std::string_view line);
// "A" to "D" for the answer columns.
char answerLetter(std::size_t column);

// What breaks a rule that binds `file` in the texts and the right letter of a
// row; the number column is left to the reader, which knows how its file is
// numbered.
std::vector<RowFault> checkRow(const std::vector<std::string_view>& columns, FileKind file);

}  // namespace qx::catalog
