// platform/gdi/dib.cpp: SetDIBitsToDevice and StretchDIBits.
// Implemented:  [x] uncompressed (BI_RGB) bottom-up DIBs of 1, 4, 8 and 24 bits per pixel,
//               rows padded to 4 bytes, colour table of RGBQUAD (DIB_RGB_COLORS), headers
//               of 40 to 124 bytes (IsDrawableDibHeaderSize, win16/gdi.h)
//               [x] the source rectangle with y counted from the bottom, bands of scan lines
//               [x] scaling by nearest pixel in every stretch mode (eliminated rows and
//               columns are dropped, as COLORONCOLOR does)  [x] clipped to the DC
// Left out (reported, 0):  [ ] top-down DIBs  [ ] RLE and bit-field compression
//               [ ] 16 and 32 bits per pixel  [ ] DIB_PAL_COLORS  [ ] ROPs but SRCCOPY
//               [ ] mirroring by negative sizes
// Depends on: gdi/gdi_internal.h, gdi/raster.h (blit_row), diag.h
#include "platform/diag.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::gdi {
namespace {

// Sides beyond the 16-bit platform's range are a broken header or a wrong call.
constexpr int64_t kMaxSide = 32767;
constexpr DWORD kRle8 = 1;
constexpr DWORD kRle4 = 2;
constexpr DWORD kBitFields = 3;
constexpr UINT kPalColors = 1;

struct Dib {
    int64_t width = 0;
    int64_t height = 0; // bottom-up rows
    int bpp = 0;
    int64_t stride = 0;     // bytes per row, padded to 4
    uint32_t colors[256]{}; // 0x00RRGGBB; an index past the table reads black
};

bool known_format(const BITMAPINFOHEADER& h, const char* call) {
    if (h.biCompression == kRle8 || h.biCompression == kRle4 || h.biCompression == kBitFields) {
        unsupported("%s: compression %u", call, static_cast<unsigned>(h.biCompression));
        return false;
    }
    if (h.biCompression != BI_RGB) {
        return false;
    }
    if (h.biBitCount == 16 || h.biBitCount == 32) {
        unsupported("%s: %u bits per pixel", call, static_cast<unsigned>(h.biBitCount));
        return false;
    }
    return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24;
}

std::optional<Dib> read_header(const BITMAPINFO* info, UINT color_use, const char* call) {
    if (!info) {
        return std::nullopt;
    }
    if (color_use != DIB_RGB_COLORS) {
        if (color_use == kPalColors) {
            unsupported("%s: DIB_PAL_COLORS", call);
        }
        return std::nullopt;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The header sizes are the rule win16/gdi.h states, so a program's checks agree with it.
    if (!IsDrawableDibHeaderSize(h.biSize) || h.biPlanes != 1 || !known_format(h, call) ||
        h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide ||
        h.biHeight > kMaxSide) {
        return std::nullopt;
    }
    if (h.biHeight < 0) {
        unsupported("%s: top-down DIB", call);
        return std::nullopt;
    }
    Dib dib;
    dib.width = h.biWidth;
    dib.height = h.biHeight;
    dib.bpp = h.biBitCount;
    dib.stride = (dib.width * dib.bpp + 31) / 32 * 4;
    if (dib.bpp <= 8) {
        // The table starts biSize bytes into the record; only entries a pixel can name are read.
        DWORD count = h.biClrUsed != 0 ? h.biClrUsed : (DWORD{1} << dib.bpp);
        count = std::min<DWORD>(count, DWORD{1} << dib.bpp);
        const auto* table =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
        for (DWORD i = 0; i < count; ++i) {
            dib.colors[i] = (uint32_t{table[i].rgbRed} << 16) | (uint32_t{table[i].rgbGreen} << 8) |
                            table[i].rgbBlue;
        }
    }
    return dib;
}

// out[i] = the colour of column cols[i] of one stored row.
void decode(const Dib& dib, const BYTE* row, const std::vector<int32_t>& cols, uint32_t* out) {
    size_t n = cols.size();
    switch (dib.bpp) {
    case 1:
        for (size_t i = 0; i < n; ++i) {
            int32_t x = cols[i];
            out[i] = dib.colors[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
        break;
    case 4:
        for (size_t i = 0; i < n; ++i) {
            int32_t x = cols[i];
            out[i] = dib.colors[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        }
        break;
    case 8:
        for (size_t i = 0; i < n; ++i) {
            out[i] = dib.colors[row[cols[i]]];
        }
        break;
    default: // 24: blue, green, red
        for (size_t i = 0; i < n; ++i) {
            const BYTE* p = row + static_cast<size_t>(cols[i]) * 3;
            out[i] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
        break;
    }
}

struct CopyArgs {
    Rect dest;         // surface coordinates
    int64_t src_x = 0; // source rectangle, y counted from the bottom row
    int64_t src_y = 0;
    int64_t src_w = 0;
    int64_t src_h = 0;
    int64_t band_first = 0; // the rows, counted from the bottom, that `bits` holds
    int64_t band_count = 0;
};

// Source rows of the rectangle that the bits hold: what a copy reports, clipped or not.
int64_t rows_copied(const Dib& dib, const CopyArgs& a) {
    int64_t lo = std::max({a.src_y, int64_t{0}, a.band_first});
    int64_t hi = std::min({a.src_y + a.src_h, dib.height, a.band_first + a.band_count});
    return std::max<int64_t>(hi - lo, 0);
}

// Destination pixel (c, r) of the rectangle takes source column src_x + floor(c * src_w / w)
// and source row floor(r * src_h / h) below the rectangle's top: nearest pixel, so a smaller
// copy drops rows and columns and a larger one repeats them.
int copy_dib(DcRec& dc, const Dib& dib, const BYTE* bits, const CopyArgs& a) {
    PixelsView view = dc.surface->view();
    Rect vis = a.dest.intersect(dc.clip).intersect(view.bounds());
    note_drawn(dc, vis);
    int64_t w = a.dest.width();
    int64_t h = a.dest.height();
    std::vector<int32_t> cols;
    int32_t first_x = vis.left;
    for (int32_t x = vis.left; x < vis.right; ++x) {
        int64_t sx = a.src_x + (x - a.dest.left) * a.src_w / w;
        if (sx < 0 || sx >= dib.width) {
            first_x += cols.empty() ? 1 : 0; // the valid columns form one run
            continue;
        }
        cols.push_back(static_cast<int32_t>(sx));
    }
    std::vector<uint32_t> row(cols.size());
    int64_t decoded = -1;
    for (int32_t y = vis.top; y < vis.bottom && !cols.empty(); ++y) {
        int64_t from_top = (y - a.dest.top) * a.src_h / h;
        int64_t stored = a.src_y + a.src_h - 1 - from_top; // counted from the bottom
        if (stored < 0 || stored >= dib.height || stored < a.band_first ||
            stored >= a.band_first + a.band_count) {
            continue;
        }
        if (stored != decoded) {
            decode(dib, bits + (stored - a.band_first) * dib.stride, cols, row.data());
            decoded = stored;
        }
        blit_row(view, vis, Point{first_x, y}, row.data(), static_cast<int32_t>(row.size()));
    }
    return static_cast<int>(rows_copied(dib, a));
}

Rect dest_rect(const DcRec& dc, int x, int y, int w, int h) {
    return Rect{x + dc.origin.x, y + dc.origin.y, x + dc.origin.x + w, y + dc.origin.y + h};
}

} // namespace
} // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, int width, int height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) noexcept {
    if (recording()) {
        record("SetDIBitsToDevice", {handle_value(hdc), xDest, yDest, width, height, xSrc, ySrc,
                                     startScan, scanLines, colorUse});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc || !bits || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !fits_int16(xDest) || !fits_int16(yDest) || !fits_int16(xSrc) || !fits_int16(ySrc)) {
        return 0;
    }
    std::optional<Dib> dib = read_header(info, colorUse, "SetDIBitsToDevice");
    if (!dib) {
        return 0;
    }
    CopyArgs a{dest_rect(*dc, xDest, yDest, width, height),
               xSrc,
               ySrc,
               width,
               height,
               startScan,
               scanLines};
    try {
        return copy_dib(*dc, *dib, static_cast<const BYTE*>(bits), a);
    } catch (...) {
        return 0; // no memory for one row
    }
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                  UINT colorUse, DWORD rop) noexcept {
    if (recording()) {
        record("StretchDIBits", {handle_value(hdc), xDest, yDest, destWidth, destHeight, xSrc, ySrc,
                                 srcWidth, srcHeight, colorUse, static_cast<long long>(rop)});
    }
    if (rop != SRCCOPY) {
        unsupported("StretchDIBits: raster operation 0x%08X", static_cast<unsigned>(rop));
        return 0;
    }
    if (destWidth < 0 || destHeight < 0 || srcWidth < 0 || srcHeight < 0) {
        unsupported("StretchDIBits: mirrored copy");
        return 0;
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc || !bits || destWidth == 0 || destHeight == 0 || srcWidth == 0 || srcHeight == 0 ||
        destWidth > kMaxSide || destHeight > kMaxSide || srcWidth > kMaxSide ||
        srcHeight > kMaxSide || !fits_int16(xDest) || !fits_int16(yDest) || !fits_int16(xSrc) ||
        !fits_int16(ySrc)) {
        return 0;
    }
    std::optional<Dib> dib = read_header(info, colorUse, "StretchDIBits");
    if (!dib) {
        return 0;
    }
    CopyArgs a{dest_rect(*dc, xDest, yDest, destWidth, destHeight),
               xSrc,
               ySrc,
               srcWidth,
               srcHeight,
               0,
               dib->height};
    try {
        return copy_dib(*dc, *dib, static_cast<const BYTE*>(bits), a);
    } catch (...) {
        return 0;
    }
}
