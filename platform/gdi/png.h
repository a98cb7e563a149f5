// platform/gdi/png.h: PNG files to and from 0x00RRGGBB pixels (namespace plat::png).
//
// Used by the tests' golden images and the snapshot tool; a program reads only its own icon.
// Failures are return values, also for a truncated or corrupt file.
#pragma once

#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::png {

// An owned picture; px holds w * h pixels, row by row.
struct Image {
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint32_t> px;

    PixelsView view() { return {px.data(), w, h, w}; }
};

// The largest picture read_png accepts, in either direction; keeps a hostile header from
// asking for an absurd allocation.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

// Writes an 8-bit RGB file; the top byte of each pixel is ignored. False on any failure, and
// then no partial file is left behind.
bool write_png(const char* path, PixelsView pixels) noexcept;

// Reads any PNG: palettes, grey and 16-bit channels become RGB, an alpha channel is dropped.
std::optional<Image> read_png(const char* path) noexcept;

// The same from bytes in memory, keeping alpha: pixels are 0xAARRGGBB, opaque where the
// file has no alpha channel.
std::optional<Image> read_png_with_alpha(const void* data, size_t size) noexcept;

} // namespace plat::png
