#include "catalog/zlib_inflate.h"

#include <zlib.h>

#include <climits>

namespace qx::catalog {

std::optional<std::string> zlibInflate(std::string_view raw, std::size_t size) {
    if (raw.size() > UINT_MAX || size > UINT_MAX) return std::nullopt;
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits: raw deflate data, as a zip entry holds it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace qx::catalog
