#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx::catalog {

// The browser's inflater for catalog/inflate.h: the page's
// DecompressionStream("deflate-raw"). The stream answers later, so the call
// waits for it with the WebAssembly stack unwound (Asyncify); whatever calls
// it must be called from the page as an asynchronous call.
std::optional<std::string> webInflate(std::string_view raw, std::size_t size);

}  // namespace qx::catalog
