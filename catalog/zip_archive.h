#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/inflate.h"

namespace qx::catalog {

// The entries of a zip archive, as .ods and .xlsx workbooks are stored: read
// from the central directory at the archive's end, each entry stored as it
// is or deflated. Nothing is unpacked until it is asked for.
class ZipArchive {
public:
    // Whether the bytes begin as a zip archive does.
    static bool looksLikeOne(std::string_view bytes);
    // nullopt if the bytes hold no central directory that can be read.
    static std::optional<ZipArchive> open(std::string_view bytes);

    bool has(std::string_view name) const;
    // The entry's bytes; nullopt if it is missing, locked with a password,
    // packed by a method other than deflate, larger than `largest`, or broken.
    std::optional<std::string> read(std::string_view name, const Inflate& inflate, std::size_t largest) const;

private:
    struct Entry {
        std::string name;
        unsigned method = 0;
        bool locked = false;
        std::size_t packed = 0, size = 0, header = 0;
    };
    explicit ZipArchive(std::string_view bytes) : bytes_(bytes) {}

    std::string_view bytes_;
    std::vector<Entry> entries_;
};

}  // namespace qx::catalog
