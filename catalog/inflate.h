#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qx::catalog {

// Turns the raw deflate data of a zip entry (RFC 1951, no zlib or gzip
// wrapper) into the `size` bytes it was made from; nullopt if the data is
// broken or does not come to exactly `size` bytes. Each front end brings its
// own: the desktop zlib's (catalog/zlib_inflate.h), a browser its
// DecompressionStream("deflate-raw"). Without one, a workbook is refused with
// a word on how to save it as text.
using Inflate = std::function<std::optional<std::string>(std::string_view raw, std::size_t size)>;

}  // namespace qx::catalog
