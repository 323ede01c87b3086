#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalog/inflate.h"

namespace qx::catalog {

// The first sheet of a workbook as a spreadsheet shows it: each row that
// holds something, numbered as the sheet numbers it, with the cells' texts
// as shown (numbers too), empty cells at a row's end left off.
struct Sheet {
    struct Row {
        int line;
        std::vector<std::string> cells;
    };
    std::string format;  // "ODS" or "XLSX", for the report
    std::vector<Row> rows;
};

// BrokenZip: begins as a zip archive, but its directory cannot be read.
enum class FileFormat { Text, Ods, Xlsx, OtherZip, BrokenZip, OldExcel, Pdf, Picture, Program };

inline constexpr std::string_view kBrokenWorkbook =
    "Die Arbeitsmappe ist beschädigt oder unvollständig; öffnen Sie sie in LibreOffice oder Excel und speichern Sie "
    "sie noch einmal";

// What the bytes seem to be, by their first bytes and, for a zip archive,
// what it holds.
FileFormat formatOf(std::string_view bytes);

// The first sheet of an .ods or .xlsx workbook; or, if it cannot be read, a
// sentence for the person who picked it.
std::variant<Sheet, std::string> readWorkbook(std::string_view bytes, const Inflate& inflate);

}  // namespace qx::catalog
