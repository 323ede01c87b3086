#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx::catalog {

// The desktop's inflater for catalog/inflate.h, by zlib.
std::optional<std::string> zlibInflate(std::string_view raw, std::size_t size);

}  // namespace qx::catalog
