// libFuzzer over the reader of own question files: whatever the bytes (any
// separator, quoting, UTF-8, UTF-16 or Windows-1252), it gives faults fit for
// a terminal, or questions that can be played, and never crashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog/question_file.h"
#include "catalog/row_rules.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qx::catalog;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QuestionFile file = readQuestionFile(bytes);
    // Every line ends in a "\n" or "\r" byte, in whatever encoding.
    const long lines = 1 + static_cast<long>(std::count_if(bytes.begin(), bytes.end(),
                                                           [](char c) { return c == '\n' || c == '\r'; }));
    for (const Fault& f : file.faults) {
        if (f.text.empty() || f.line < 0 || f.line > lines) broken("a fault without text or beyond the file", f.text);
        for (const std::string& said : {f.text, f.question}) {
            if (firstInvalidUtf8(said) != std::string::npos) broken("a fault that is not UTF-8", said);
            for (char c : said)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) broken("a control character in a fault", said);
        }
    }
    for (const std::string& line : howRead(file))
        if (firstInvalidUtf8(line) != std::string::npos) broken("a report that is not UTF-8", line);
    if (!file.faults.empty()) return 0;
    const Source source = file.source();
    if (source.size() != static_cast<int>(file.rows.size())) broken("rows lost", std::to_string(source.size()));
    for (int k = 0; k < kLevels; ++k)
        for (double r : {0.0, 0.5, 1 - 0x1p-53}) {
            const int n = source.draw(k, r);
            if (!source.has(n) || levelOf(n) != k + 1) broken("a draw outside its level", std::to_string(n));
            const char right = source.question(n).right;
            if (right < 'A' || right > 'D') broken("a question without a right letter", std::to_string(n));
        }
    return 0;
}
