// platform/gdi/png_web.cpp: the page's PNG codec: none. The page writes no files, and its icon
// is its own (index.html's), so no program there links one in to decode.
// Implemented:  [x] the calls, each with its failure result
// Left out:  [ ] reading and writing PNG files (png.cpp, over libpng, is the desktop's)
// Depends on: gdi/png.h
#include "platform/gdi/png.h"

namespace plat::png {

bool write_png(const char* /*path*/, PixelsView /*pixels*/) noexcept {
    return false;
}

std::optional<Image> read_png(const char* /*path*/) noexcept {
    return std::nullopt;
}

std::optional<Image> read_png_with_alpha(const void* /*data*/, size_t /*size*/) noexcept {
    return std::nullopt;
}

} // namespace plat::png
