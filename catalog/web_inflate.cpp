#include "catalog/web_inflate.h"

#include <emscripten.h>

// Inflates into a buffer the page keeps, and answers with its length, or -1
// when the data is broken or comes to more than `size` bytes (read no further
// than that, so that a small entry that would grow huge stops early).
EM_ASYNC_JS(int, qx_inflate_raw, (const char* raw, int rawSize, int size), {
    Module.qxInflated = null;
    try {
        const packed = HEAPU8.slice(raw, raw + rawSize);
        const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
        const chunks = [];
        let length = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            length += value.length;
            if (length > size) {
                reader.cancel().catch(() => {});
                return -1;
            }
            chunks.push(value);
        }
        const out = new Uint8Array(length);
        let at = 0;
        for (const c of chunks) {
            out.set(c, at);
            at += c.length;
        }
        Module.qxInflated = out;
        return length;
    } catch (e) {
        return -1;
    }
});

// Copies the page's buffer into `to` and lets it go.
EM_JS(void, qx_inflated_take, (char* to), {
    HEAPU8.set(Module.qxInflated, to);
    Module.qxInflated = null;
});

namespace qx::catalog {

std::optional<std::string> webInflate(std::string_view raw, std::size_t size) {
    // A WebAssembly address is 32 bits: nothing in a file this game reads comes near.
    if (raw.size() > 0x7fffffff || size > 0x7fffffff) return std::nullopt;
    const int got = qx_inflate_raw(raw.data(), static_cast<int>(raw.size()), static_cast<int>(size));
    if (got < 0 || static_cast<std::size_t>(got) != size) return std::nullopt;
    std::string out(size, '\0');
    if (size > 0) qx_inflated_take(out.data());
    return out;
}

}  // namespace qx::catalog
