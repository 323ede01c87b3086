#include "catalog/workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "catalog/xml_reader.h"
#include "catalog/zip_archive.h"

namespace qx::catalog {

namespace {

// A sheet's XML may be many times its packed size; beyond this it is no
// question file, whatever it is.
constexpr std::size_t kLargestPart = 64'000'000;
// Rows and columns a sheet repeats without end (LibreOffice writes its empty
// rest as one row repeated a million times) are followed only this far when
// they hold something.
constexpr std::size_t kMostRows = 100'000, kMostColumns = 1'024;
// A sheet's last row; a row said to lie beyond it is none.
constexpr int kLastRow = 1'048'576;

constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view kSaveAgain =
    "; öffnen Sie sie in LibreOffice oder Excel und speichern Sie sie noch einmal";

using Result = std::variant<Sheet, std::string>;

std::optional<std::size_t> count(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->size() > 9 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(*text));
}

// Collects a sheet's rows: cells come in one at a time, empty ones are kept
// back until something follows them in the row.
class RowMaker {
public:
    explicit RowMaker(Sheet& sheet) : sheet_(sheet) {}

    void cell(std::string text, std::size_t times = 1) {
        if (text.empty()) {
            emptyCells_ += times;
            return;
        }
        const std::size_t room = kMostColumns - std::min(kMostColumns, cells_.size());
        cells_.resize(cells_.size() + std::min(emptyCells_, room));
        emptyCells_ = 0;
        for (std::size_t i = 0; i < times && cells_.size() < kMostColumns; ++i) cells_.push_back(text);
    }
    // Cells placed by their column, as .xlsx places them.
    void cellAt(std::size_t column, std::string text) {
        if (column < cells_.size() + emptyCells_ || column >= kMostColumns) return;
        emptyCells_ = column - cells_.size();
        cell(std::move(text));
    }
    void endRow(int line, std::size_t times = 1) {
        emptyCells_ = 0;
        if (!cells_.empty())
            for (std::size_t i = 0;
                 i < times && sheet_.rows.size() < kMostRows && line + static_cast<int>(i) <= kLastRow; ++i)
                sheet_.rows.push_back({line + static_cast<int>(i), cells_});
        cells_.clear();
    }

private:
    Sheet& sheet_;
    std::vector<std::string> cells_;
    std::size_t emptyCells_ = 0;
};

// ---- OpenDocument ----------------------------------------------------------

// The text of a cell from inside its <table:table-cell> to its end: the
// paragraphs one to a line, with the blanks, tabs and line breaks they mark;
// a comment on the cell is not its text.
std::string odsCellText(XmlReader& xml) {
    std::string text;
    int depth = 1, paragraphs = 0, skipped = 0;
    for (;;) {
        const XmlReader::Token t = xml.next();
        if (t == XmlReader::Token::Done) return text;
        if (t == XmlReader::Token::Start) {
            ++depth;
            if (skipped > 0 || xml.name() == "office:annotation") {
                ++skipped;
            } else if (xml.name() == "text:p" || xml.name() == "text:h") {
                if (paragraphs++ > 0) text += '\n';
            } else if (xml.name() == "text:s") {
                text.append(count(xml.attribute("text:c")).value_or(1), ' ');
            } else if (xml.name() == "text:tab") {
                text += '\t';
            } else if (xml.name() == "text:line-break") {
                text += '\n';
            }
        } else if (t == XmlReader::Token::End) {
            if (--depth == 0) return text;
            if (skipped > 0) --skipped;
        } else if (skipped == 0 && paragraphs > 0) {
            text += xml.text();
        }
    }
}

Result readOds(const ZipArchive& zip, const Inflate& inflate) {
    const std::optional<std::string> content = zip.read("content.xml", inflate, kLargestPart);
    if (!content) return "Die Arbeitsmappe lässt sich nicht entpacken: sie ist beschädigt oder mit einem Kennwort "
                         "geschützt" + std::string(kSaveAgain) + ", ohne Kennwort";
    Sheet sheet{"ODS", {}};
    RowMaker rows(sheet);
    XmlReader xml(*content);
    int tables = 0, line = 1;
    for (XmlReader::Token t; (t = xml.next()) != XmlReader::Token::Done;) {
        if (t == XmlReader::Token::End && xml.name() == "table:table" && --tables == 0) break;
        if (t != XmlReader::Token::Start) continue;
        if (xml.name() == "table:table") ++tables;
        if (tables != 1) continue;
        if (xml.name() == "table:table-row") {
            const std::size_t times = count(xml.attribute("table:number-rows-repeated")).value_or(1);
            // The row's cells, to its end.
            for (XmlReader::Token c; (c = xml.next()) != XmlReader::Token::Done;) {
                if (c == XmlReader::Token::End && xml.name() == "table:table-row") break;
                if (c != XmlReader::Token::Start ||
                    (xml.name() != "table:table-cell" && xml.name() != "table:covered-table-cell"))
                    continue;
                const std::size_t columns = count(xml.attribute("table:number-columns-repeated")).value_or(1);
                rows.cell(odsCellText(xml), columns);
            }
            rows.endRow(line, times);
            line += static_cast<int>(std::min<std::size_t>(times, kLastRow));
            if (line > kLastRow) break;
        }
    }
    return sheet;
}

// ---- Office Open XML -------------------------------------------------------

// The text of the element just opened, to its end, leaving out the parts in
// `skip` (the phonetic guide of East Asian text).
std::string innerText(XmlReader& xml, std::string_view skip = {}) {
    std::string text;
    int depth = 1, skipped = 0;
    for (XmlReader::Token t; (t = xml.next()) != XmlReader::Token::Done;) {
        if (t == XmlReader::Token::Start) {
            ++depth;
            if (skipped > 0 || xml.name() == skip) ++skipped;
        } else if (t == XmlReader::Token::End) {
            if (--depth == 0) break;
            if (skipped > 0) --skipped;
        } else if (skipped == 0) {
            text += xml.text();
        }
    }
    return text;
}

std::vector<std::string> sharedStrings(const std::string& xmlText) {
    std::vector<std::string> out;
    XmlReader xml(xmlText);
    for (XmlReader::Token t; (t = xml.next()) != XmlReader::Token::Done;)
        if (t == XmlReader::Token::Start && xml.name() == "si") out.push_back(innerText(xml, "rPh"));
    return out;
}

// For each cell style, whether it shows a number as a percentage and with how
// many decimals; other formats are shown as the general format shows them.
std::vector<int> percentStyles(const std::string& xmlText) {
    std::vector<int> out;
    XmlReader xml(xmlText);
    bool inCellStyles = false;
    for (XmlReader::Token t; (t = xml.next()) != XmlReader::Token::Done;) {
        if (xml.name() == "cellXfs") inCellStyles = t == XmlReader::Token::Start;
        if (t != XmlReader::Token::Start || !inCellStyles || xml.name() != "xf") continue;
        const std::size_t format = count(xml.attribute("numFmtId")).value_or(0);
        out.push_back(format == 9 ? 0 : format == 10 ? 2 : -1);
    }
    return out;
}

// A number as a German sheet shows it in its general format: up to 15
// digits, a decimal comma, no trailing zeros.
std::string shownNumber(const std::string& value, int percentDecimals) {
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !std::isfinite(v)) return value;
    char buffer[64];
    if (percentDecimals >= 0)
        std::snprintf(buffer, sizeof buffer, "%.*f %%", percentDecimals, v * 100);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string out = buffer;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// "C12" → column 2 (from 0); nullopt for a reference without letters.
std::optional<std::size_t> columnOf(const std::string& reference) {
    std::size_t column = 0, letters = 0;
    for (char c : reference) {
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (++letters > 3) return std::nullopt;
    }
    if (letters == 0) return std::nullopt;
    return column - 1;
}

// Where the workbook keeps its first sheet.
std::string firstSheet(const ZipArchive& zip, const Inflate& inflate) {
    const std::string fallback = "xl/worksheets/sheet1.xml";
    const auto book = zip.read("xl/workbook.xml", inflate, kLargestPart);
    const auto links = zip.read("xl/_rels/workbook.xml.rels", inflate, kLargestPart);
    if (!book || !links) return fallback;
    std::optional<std::string> id;
    XmlReader bookXml(*book);
    for (XmlReader::Token t; !id && (t = bookXml.next()) != XmlReader::Token::Done;)
        if (t == XmlReader::Token::Start && bookXml.name() == "sheet") id = bookXml.attribute("r:id");
    if (!id) return fallback;
    XmlReader linkXml(*links);
    for (XmlReader::Token t; (t = linkXml.next()) != XmlReader::Token::Done;) {
        if (t != XmlReader::Token::Start || linkXml.name() != "Relationship" || linkXml.attribute("Id") != id) continue;
        const std::string target = linkXml.attribute("Target").value_or("");
        if (target.starts_with('/')) return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

Result readXlsx(const ZipArchive& zip, const Inflate& inflate) {
    const std::optional<std::string> part = zip.read(firstSheet(zip, inflate), inflate, kLargestPart);
    if (!part) return "Die Arbeitsmappe lässt sich nicht entpacken: sie ist beschädigt" + std::string(kSaveAgain);
    const std::vector<std::string> strings =
        sharedStrings(zip.read("xl/sharedStrings.xml", inflate, kLargestPart).value_or(""));
    const std::vector<int> percent = percentStyles(zip.read("xl/styles.xml", inflate, kLargestPart).value_or(""));
    Sheet sheet{"XLSX", {}};
    RowMaker rows(sheet);
    XmlReader xml(*part);
    int line = 0;
    std::size_t column = 0;
    for (XmlReader::Token t; (t = xml.next()) != XmlReader::Token::Done;) {
        if (t == XmlReader::Token::End && xml.name() == "row") rows.endRow(line);
        if (t != XmlReader::Token::Start) continue;
        if (xml.name() == "row") {
            const auto r = count(xml.attribute("r"));
            line = r && *r > 0 && *r <= static_cast<std::size_t>(kLastRow) ? static_cast<int>(*r) : std::min(line + 1, kLastRow);
            column = 0;
        } else if (xml.name() == "c") {
            const std::string type = xml.attribute("t").value_or("n");
            const auto style = count(xml.attribute("s"));
            if (const auto at = columnOf(xml.attribute("r").value_or(""))) column = *at;
            std::string value, inline_;
            int depth = 1;
            for (XmlReader::Token c; depth > 0 && (c = xml.next()) != XmlReader::Token::Done;) {
                if (c == XmlReader::Token::End) --depth;
                if (c != XmlReader::Token::Start) continue;
                if (xml.name() == "v") value = innerText(xml);
                else if (xml.name() == "is") inline_ = innerText(xml, "rPh");
                else ++depth;
            }
            std::string shown;
            if (type == "s") {
                const auto index = count(value);
                shown = index && *index < strings.size() ? strings[*index] : "";
            } else if (type == "inlineStr") {
                shown = inline_;
            } else if (type == "b") {
                shown = value == "1" ? "WAHR" : "FALSCH";
            } else if (type == "n") {
                shown = value.empty() ? "" : shownNumber(value, style && *style < percent.size() ? percent[*style] : -1);
            } else {
                shown = value;
            }
            rows.cellAt(column++, std::move(shown));
        }
    }
    return sheet;
}

}  // namespace

FileFormat formatOf(std::string_view bytes) {
    if (ZipArchive::looksLikeOne(bytes)) {
        const std::optional<ZipArchive> zip = ZipArchive::open(bytes);
        if (!zip) return FileFormat::BrokenZip;
        if (zip->has("xl/workbook.xml")) return FileFormat::Xlsx;
        // The mimetype entry comes first and is stored as it is, so that its
        // bytes stand plain near the start of the file.
        if (zip->has("content.xml") && bytes.substr(0, 100).find(kOdsType) != std::string_view::npos)
            return FileFormat::Ods;
        return FileFormat::OtherZip;
    }
    if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return FileFormat::OldExcel;
    if (bytes.starts_with("%PDF")) return FileFormat::Pdf;
    if (bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF") || bytes.starts_with("GIF8"))
        return FileFormat::Picture;
    if (bytes.starts_with("\x7F" "ELF") ||
        (bytes.starts_with("MZ") && bytes.substr(0, 64).find('\0') != std::string_view::npos))
        return FileFormat::Program;
    return FileFormat::Text;
}

std::variant<Sheet, std::string> readWorkbook(std::string_view bytes, const Inflate& inflate) {
    const std::optional<ZipArchive> zip = ZipArchive::open(bytes);
    if (!zip) return std::string(kBrokenWorkbook);
    if (!inflate)
        return std::string("Eine Arbeitsmappe lässt sich hier nicht öffnen; speichern Sie die Tabelle als "
                           "„CSV UTF-8“ und wählen Sie diese Datei");
    return formatOf(bytes) == FileFormat::Xlsx ? readXlsx(*zip, inflate) : readOds(*zip, inflate);
}

}  // namespace qx::catalog
