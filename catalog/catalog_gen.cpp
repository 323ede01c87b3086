// Turns questions.tsv into the table compiled into the game, and stops the
// build with a message naming the line when a row breaks a rule.
//
//   catalog_gen questions.tsv table.cpp
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/row_rules.h"

namespace {

using namespace qx::catalog;

// The either-or questions: two real answers, the other two are "/".
const std::set<int> kEitherOr = {30, 55, 56, 69};

struct Row {
    int line;
    std::vector<std::string_view> fields;
};

std::string literal(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string field(std::size_t column) { return "field " + std::to_string(column + 1); }

std::string range(std::size_t low, std::size_t high) { return std::to_string(low) + " to " + std::to_string(high); }

// Every rule's message in English, for the people who keep the catalog.
std::string say(const RowFault& f, const std::vector<std::string_view>& fields) {
    const Limits& limit = limits(FileKind::BuiltIn);
    switch (f.rule) {
        case Rule::Columns:
            return "expected " + std::to_string(f.other) + " tab-separated fields, found " + std::to_string(f.count);
        case Rule::NotUtf8: return field(f.column) + " is not valid UTF-8";
        case Rule::Empty:
        case Rule::Blanks: return field(f.column) + " is empty or has blanks at its ends";
        case Rule::LineBreak: return field(f.column) + " holds a line break";
        case Rule::ControlCharacter: return field(f.column) + " holds a control character";
        case Rule::Ampersand: return "\"&\" would show as an accelerator";
        case Rule::QuotationMark: return "titles and quotations are set between > and <, not in quotation marks";
        case Rule::QuestionLength:
            return "question has " + std::to_string(f.count) + " characters, allowed are " +
                   range(limit.minQuestion, limit.maxQuestion);
        case Rule::AnswerLength:
            return std::string("answer ") + answerLetter(f.column) + " has " + std::to_string(f.count) +
                   " characters, allowed are " + range(limit.minAnswer, limit.maxAnswer);
        case Rule::RepeatedAnswer: return "answer \"" + std::string(fields[f.column]) + "\" appears twice";
        case Rule::RightLetter: return "the right letter must be A, B, C or D";
        case Rule::RightIsNoAnswer: return "the right answer is \"/\"";
    }
    return {};
}

class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}
    void fail(int line, const std::string& what) {
        std::cerr << file_ << ":" << line << ": " << what << "\n";
        ++errors_;
    }
    int errors() const { return errors_; }

    // The shared rules, then the built-in catalog's own: every number in
    // order, the fixed answer key, and "/" only in the either-or rows.
    void check(const Row& row, int expected) {
        const auto& f = row.fields;
        const std::vector<RowFault> faults = checkRow(f, FileKind::BuiltIn);
        for (const RowFault& fault : faults) fail(row.line, say(fault, f));
        if (f.size() != kColumns) return;
        if (f[0] != std::to_string(expected))
            fail(row.line, "number must be " + std::to_string(expected) + ", found \"" + std::string(f[0]) + "\"");
        const int n = expected;
        const std::string expectedLetter(1, keyLetter(n));
        if (f[kRightColumn] != expectedLetter)
            fail(row.line, "the answer key says " + expectedLetter + " for question " + std::to_string(n) +
                               ", found \"" + std::string(f[kRightColumn]) + "\"");
        const auto slashes = std::count(f.begin() + kFirstAnswerColumn, f.begin() + kRightColumn, kNoAnswer);
        if (kEitherOr.count(n)) {
            if (slashes != 2) fail(row.line, "an either-or question has exactly two \"/\" answers");
        } else if (slashes) {
            fail(row.line, "only the questions 30, 55, 56 and 69 have \"/\" answers");
        }
    }

private:
    std::string file_;
    int errors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: catalog_gen questions.tsv table.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    // The rows' fields are views into this text, which lives to the end.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Checker checker(argv[1]);
    std::vector<Row> rows;
    int lineNo = 0;
    for (const std::string_view line : splitLines(text)) {
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) checker.fail(1, "the first line must be the header: " + std::string(kHeader));
            continue;
        }
        if (line.empty()) {
            checker.fail(lineNo, "empty line");
            continue;
        }
        rows.push_back(Row{lineNo, splitColumns(line)});
    }
    for (std::size_t i = 0; i < rows.size(); ++i) checker.check(rows[i], static_cast<int>(i + 1));
    if (rows.size() != kQuestions)
        checker.fail(lineNo, "the catalog holds " + std::to_string(rows.size()) + " questions, it must hold 300");
    if (checker.errors()) {
        std::cerr << argv[1] << ": " << checker.errors() << " error(s); the catalog was not built\n";
        return 1;
    }

    std::ostringstream out;
    out << "// Made by catalog_gen from questions.tsv. Edit that file, not this one.\n"
        << "#include \"catalog/table.h\"\n\nnamespace qx::catalog {\n\n"
        << "const std::array<Question, kQuestions> kTable = {{\n";
    for (const Row& r : rows) {
        const auto& f = r.fields;
        out << "    {" << f[0] << ", " << literal(f[1]) << ",\n     {" << literal(f[2]) << ", " << literal(f[3]) << ", "
            << literal(f[4]) << ", " << literal(f[5]) << "},\n     '" << f[6] << "'},\n";
    }
    out << "}};\n\n}  // namespace qx::catalog\n";
    std::ofstream o(argv[2], std::ios::binary);
    o << out.str();
    return o ? 0 : 1;
}
