// libFuzzer over the reader of own question files: whatever the bytes (any
// separator, quoting, UTF-8, UTF-16 or an 8-bit code page; a zip archive,
// an .ods or .xlsx workbook and their XML), it gives faults fit for a
// terminal, or questions that can be played, and never crashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog/question_file.h"
#include "catalog/row_rules.h"
#include "catalog/zlib_inflate.h"
#include "support/workbook_files.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qx::catalog;
    // A first byte of 1 or 2 puts the rest into a workbook as its sheet, so
    // that the XML is explored without first finding a zip archive's shape.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == 1) bytes = qx::test::odsOf(bytes.substr(1), qx::test::Packing::Stored);
    else if (!bytes.empty() && bytes[0] == 2)
        bytes = qx::test::xlsxOf(bytes.substr(1), bytes.substr(1), bytes.substr(1), qx::test::Packing::Stored);
    const QuestionFile file = readQuestionFile(bytes, zlibInflate);
    // Every line ends in a "\n" or "\r" byte, in whatever encoding; a sheet
    // of a workbook has at most 1048576 rows.
    const bool workbook = file.separator == '\0' && !file.encoding.empty();
    const long lines = workbook ? 1'048'576
                                : 1 + static_cast<long>(std::count_if(bytes.begin(), bytes.end(),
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
