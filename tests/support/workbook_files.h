#pragma once

// Workbooks made in the tests as spreadsheets store them: a zip archive with
// the entries of an .ods or .xlsx, each stored as it is or deflated by zlib.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx::test {

enum class Packing { Stored, Deflated };

inline void putNumber(std::string& out, std::uint32_t n, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

inline std::string deflated(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The entries in their order; the first one (an .ods's mimetype) is always
// stored, as OpenDocument wants it.
inline std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, Packing packing) {
    std::string out, directory;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].first;
        const std::string& data = entries[i].second;
        const bool deflate = packing == Packing::Deflated && i > 0;
        const std::string packed = deflate ? deflated(data) : data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const auto offset = static_cast<std::uint32_t>(out.size());
        auto common = [&](std::string& h) {
            putNumber(h, 20, 2);               // version needed
            putNumber(h, 0, 2);                // flags
            putNumber(h, deflate ? 8 : 0, 2);  // method
            putNumber(h, 0, 4);                // time and date
            putNumber(h, crc, 4);
            putNumber(h, static_cast<std::uint32_t>(packed.size()), 4);
            putNumber(h, static_cast<std::uint32_t>(data.size()), 4);
            putNumber(h, static_cast<std::uint32_t>(name.size()), 2);
            putNumber(h, 0, 2);  // extra field
        };
        out += "PK\x03\x04";
        common(out);
        out += name + packed;
        directory += "PK\x01\x02";
        putNumber(directory, 20, 2);  // made by
        common(directory);
        putNumber(directory, 0, 2);  // comment
        putNumber(directory, 0, 2);  // disk
        putNumber(directory, 0, 2);  // internal attributes
        putNumber(directory, 0, 4);  // external attributes
        putNumber(directory, offset, 4);
        directory += name;
    }
    const auto start = static_cast<std::uint32_t>(out.size());
    out += directory + "PK\x05\x06";
    putNumber(out, 0, 4);
    putNumber(out, static_cast<std::uint32_t>(entries.size()), 2);
    putNumber(out, static_cast<std::uint32_t>(entries.size()), 2);
    putNumber(out, static_cast<std::uint32_t>(directory.size()), 4);
    putNumber(out, start, 4);
    putNumber(out, 0, 2);
    return out;
}

inline std::string odsOf(const std::string& contentXml, Packing packing = Packing::Deflated) {
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", contentXml}},
                 packing);
}

inline std::string xlsxOf(const std::string& sheetXml, const std::string& sharedStringsXml,
                          const std::string& stylesXml = "", Packing packing = Packing::Deflated) {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", R"(<workbook><sheets><sheet name="Fragen" sheetId="1" r:id="rId2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Target="styles.xml"/>)"
         R"(<Relationship Id="rId2" Target="worksheets/fragen.xml"/></Relationships>)"},
        {"xl/worksheets/fragen.xml", sheetXml},
        {"xl/sharedStrings.xml", sharedStringsXml}};
    if (!stylesXml.empty()) entries.push_back({"xl/styles.xml", stylesXml});
    return zipOf(entries, packing);
}

}  // namespace qx::test
