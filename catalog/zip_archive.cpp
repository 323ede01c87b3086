#include "catalog/zip_archive.h"

#include <algorithm>

namespace qx::catalog {

namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::string_view kCentralHeader = "PK\x01\x02";
constexpr std::string_view kEndOfDirectory = "PK\x05\x06";
constexpr std::size_t kEndSize = 22, kLongestComment = 0xFFFF;
constexpr std::size_t kCentralSize = 46, kLocalSize = 30;
constexpr unsigned kStored = 0, kDeflated = 8;

// A little-endian number of `bytes` bytes at `at`; the caller has made sure
// they are there.
std::size_t number(std::string_view s, std::size_t at, std::size_t bytes) {
    std::size_t n = 0;
    for (std::size_t i = bytes; i-- > 0;) n = n << 8 | static_cast<unsigned char>(s[at + i]);
    return n;
}

}  // namespace

bool ZipArchive::looksLikeOne(std::string_view bytes) { return bytes.starts_with(kLocalHeader); }

std::optional<ZipArchive> ZipArchive::open(std::string_view bytes) {
    if (bytes.size() < kEndSize) return std::nullopt;
    // The end record is the last thing in the archive but for a comment.
    const std::size_t earliest = bytes.size() - std::min(bytes.size(), kEndSize + kLongestComment);
    const std::size_t end = bytes.rfind(kEndOfDirectory, bytes.size() - kEndSize);
    if (end == std::string_view::npos || end < earliest) return std::nullopt;
    const std::size_t count = number(bytes, end + 10, 2);
    std::size_t at = number(bytes, end + 16, 4);
    ZipArchive archive(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        if (at > bytes.size() || bytes.size() - at < kCentralSize || bytes.substr(at, 4) != kCentralHeader)
            return std::nullopt;
        Entry e;
        e.locked = (number(bytes, at + 8, 2) & 1) != 0;
        e.method = static_cast<unsigned>(number(bytes, at + 10, 2));
        e.packed = number(bytes, at + 20, 4);
        e.size = number(bytes, at + 24, 4);
        const std::size_t nameLength = number(bytes, at + 28, 2);
        const std::size_t rest = nameLength + number(bytes, at + 30, 2) + number(bytes, at + 32, 2);
        e.header = number(bytes, at + 42, 4);
        if (bytes.size() - at - kCentralSize < rest) return std::nullopt;
        e.name = std::string(bytes.substr(at + kCentralSize, nameLength));
        archive.entries_.push_back(std::move(e));
        at += kCentralSize + rest;
    }
    return archive;
}

bool ZipArchive::has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::optional<std::string> ZipArchive::read(std::string_view name, const Inflate& inflate,
                                            std::size_t largest) const {
    const auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    if (e == entries_.end() || e->locked || e->size > largest) return std::nullopt;
    const std::size_t at = e->header;
    if (at > bytes_.size() || bytes_.size() - at < kLocalSize || bytes_.substr(at, 4) != kLocalHeader)
        return std::nullopt;
    // The local header's own name and extra field lengths, which may differ
    // from the central directory's.
    const std::size_t data = at + kLocalSize + number(bytes_, at + 26, 2) + number(bytes_, at + 28, 2);
    if (data > bytes_.size() || bytes_.size() - data < e->packed) return std::nullopt;
    const std::string_view packed = bytes_.substr(data, e->packed);
    if (e->method == kStored) {
        if (e->packed != e->size) return std::nullopt;
        return std::string(packed);
    }
    if (e->method != kDeflated || !inflate) return std::nullopt;
    return inflate(packed, e->size);
}

}  // namespace qx::catalog
