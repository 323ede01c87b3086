#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/inflate.h"
#include "catalog/source.h"

namespace qx::catalog {

// A player's own questions: a table as a spreadsheet keeps it, read and
// checked before a game is played from it.
//
// The workbook itself is read, .ods or .xlsx (its first sheet, the cells as
// the sheet shows them), or the table saved as text: the columns separated
// by tabs, semicolons or commas (whichever the header uses), fields in
// quotation marks as RFC 4180 has them, UTF-8 with or without a byte-order
// mark, UTF-16, or an 8-bit code page (Windows-1252, Mac Roman, DOS 850)
// where the bytes are no UTF-8 and that code page makes words of them. A file
// that is no table is named for what it seems to be.
//
// The header is the first row that names the columns, in German or English,
// in any case and order; rows above it are a title, columns it does not know
// are left alone. A row is numbered 1 to 300 as the built-in catalog is, or
// given its level 1 to 15, or, in a file of exactly 15 questions without
// either, takes the level of its place; every level needs at least one
// question. The right answer is a letter, a place 1 to 4 or the text of one
// answer. Blank lines and blanks around a field are harmless. The rules of a
// row are those of catalog/row_rules.h that bind an own file. Nothing here
// measures whether a text fits on screen; that needs the fonts.

inline constexpr std::uintmax_t kMaxFileBytes = 10'000'000;

// A fault of the file, said in German for the person who wrote it.
struct Fault {
    int line;  // the spreadsheet's row, from 1; 0 for the file as a whole
    std::string text;
    std::string question = {};  // the start of the row's question, to find it by
};

// "Wie nennt man …": the first words of a question, by which a person finds
// its row in the spreadsheet.
std::string questionStart(std::string_view question);
// "Zeile 9 („Wie nennt man …“): …", or only the text for the file as a whole.
std::string describe(const Fault& fault);
// The same after the file's name: "fragen.csv: Zeile 9 …".
std::string describe(std::string_view fileName, const Fault& fault);
// Into the order of their lines, those of the file as a whole last.
void sortFaults(std::vector<Fault>& faults);

struct QuestionFile {
    struct Row {
        int line;
        Question question;  // number 0 or right letter '\0' where the file's is no good
    };
    std::shared_ptr<const std::string> text;  // the rows' texts are views into it
    // Every row with all its columns, faults or not, in the file's order.
    std::vector<Row> rows;
    std::vector<Fault> faults;
    // How the file was read: "UTF-8", "UTF-16 LE", "Windows-1252" and so on,
    // or "Arbeitsmappe (ODS), ihre erste Tabelle" (empty if it could not be
    // read), and the separator found in its header line ('\0' if none was).
    std::string encoding;
    char separator = '\0';
    // What the check says besides, such as the title rows it passed over.
    std::vector<std::string> notes;
    // The header's columns that are no question's, each named once.
    std::vector<std::string> ignoredColumns;

    // The questions as the game asks them; only for a file without faults.
    Source source() const;
};

// "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt", the notes,
// and the columns left alone, one line each; for the check's report.
std::vector<std::string> howRead(const QuestionFile& file);

// Without `inflate` a workbook is refused with a word on how to save it as text.
QuestionFile readQuestionFile(std::string bytes, const Inflate& inflate = {});
// Refuses a file over kMaxFileBytes before reading it; opens it only for reading.
QuestionFile loadQuestionFile(const std::filesystem::path& path, const Inflate& inflate = {});

}  // namespace qx::catalog
