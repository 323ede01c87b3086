// Turns questions.tsv into the table compiled into the game, and stops the
// build with a message naming the line when a row breaks a rule.
//
//   catalog_gen questions.tsv table.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog.h"

namespace {

using qx::catalog::keyLetter;

constexpr const char* kHeader = "number\tquestion\ta\tb\tc\td\tright";
constexpr std::size_t kMinQuestion = 18, kMaxQuestion = 105;
constexpr std::size_t kMinAnswer = 1, kMaxAnswer = 27;
// The either-or questions: two real answers, the other two are "/".
const std::set<int> kEitherOr = {30, 55, 56, 69};

struct Row {
    int line;
    std::vector<std::string> fields;
};

// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

std::string literal(const std::string& s) {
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

class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}
    void fail(int line, const std::string& what) {
        std::cerr << file_ << ":" << line << ": " << what << "\n";
        ++errors_;
    }
    int errors() const { return errors_; }

    void check(const Row& row, int expected) {
        const auto& f = row.fields;
        if (f.size() != 7) {
            fail(row.line, "expected 7 tab-separated fields, found " + std::to_string(f.size()));
            return;
        }
        if (f[0] != std::to_string(expected)) fail(row.line, "number must be " + std::to_string(expected) + ", found \"" + f[0] + "\"");
        const int n = expected;
        for (std::size_t i = 1; i < 7; ++i) {
            if (!validUtf8(f[i])) fail(row.line, "field " + std::to_string(i + 1) + " is not valid UTF-8");
            if (f[i].find('&') != std::string::npos) fail(row.line, "\"&\" would show as an accelerator");
            if (f[i].empty() || f[i].front() == ' ' || f[i].back() == ' ') fail(row.line, "field " + std::to_string(i + 1) + " is empty or has blanks at its ends");
            if (f[i].find('"') != std::string::npos) fail(row.line, "titles and quotations are set between > and <, not in quotation marks");
        }
        const std::size_t qlen = characters(f[1]);
        if (qlen < kMinQuestion || qlen > kMaxQuestion)
            fail(row.line, "question has " + std::to_string(qlen) + " characters, allowed are 18 to 105");
        for (std::size_t i = 2; i < 6; ++i) {
            const std::size_t alen = characters(f[i]);
            if (alen < kMinAnswer || alen > kMaxAnswer)
                fail(row.line, "answer " + std::string(1, static_cast<char>('A' + i - 2)) + " has " + std::to_string(alen) + " characters, allowed are 1 to 27");
        }
        const std::string expectedLetter(1, keyLetter(n));
        if (f[6] != expectedLetter) fail(row.line, "the answer key says " + expectedLetter + " for question " + std::to_string(n) + ", found \"" + f[6] + "\"");
        int slashes = 0;
        std::set<std::string> seen;
        for (std::size_t i = 2; i < 6; ++i) {
            if (f[i] == "/") {
                ++slashes;
                continue;
            }
            if (!seen.insert(f[i]).second) fail(row.line, "answer \"" + f[i] + "\" appears twice");
        }
        if (kEitherOr.count(n)) {
            if (slashes != 2) fail(row.line, "an either-or question has exactly two \"/\" answers");
            if (f[6].size() == 1 && f[6][0] >= 'A' && f[6][0] <= 'D' && f[2 + static_cast<std::size_t>(f[6][0] - 'A')] == "/")
                fail(row.line, "the right answer is \"/\"");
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
    Checker checker(argv[1]);
    std::vector<Row> rows;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1) {
            if (line != kHeader) checker.fail(1, std::string("the first line must be the header: ") + kHeader);
            continue;
        }
        if (line.empty()) {
            checker.fail(lineNo, "empty line");
            continue;
        }
        rows.push_back(Row{lineNo, split(line)});
    }
    for (std::size_t i = 0; i < rows.size(); ++i) checker.check(rows[i], static_cast<int>(i + 1));
    if (rows.size() != qx::catalog::kQuestions)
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
