// tests/fuzz/picture_fuzz.cpp: a bitmap file from the fuzzer down the program's picture path:
// Load, MakePalette, then Paint whole, scaled (from a quarter to twice its sides) and in part,
// each onto a DC over a surface the size of the main window's client area.
//
// A picture Load takes is drawn, exactly: each copy reports the rows of its source rectangle,
// and every pixel of the surface is either the picture's own, decoded here apart from the
// layer, or untouched. A refused picture draws nothing and makes no palette. After every input
// no file, memory block, GDI object or DC is left, and no unsupported call was made.
#include "picture/background_dib.h"
#include "platform/gdi/gdi.h"
#include "platform/surface.h"
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using morvane::test::LiveCounts;

constexpr int kWindowWidth = 622;
constexpr int kWindowHeight = 321;
constexpr uint32_t kUntouched = 0x00C0FFEE; // any colour does: untouched pixels keep it
constexpr size_t kFileHeaderSize = 14;
constexpr unsigned kMaxPaletteEntries = 1024; // CreatePalette's limit

// The file each input is written to: Load reads a path. One per process, so that parallel
// workers do not share it; removed at exit.
std::string make_picture_path() {
    // Memory-backed where there is such a folder: a disk file's truncation per input costs more
    // than the run it feeds.
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return folder + "/morvane-picture-fuzz-" + std::to_string(getpid()) + ".bmp";
}

void remove_picture();

const std::string& picture_path() {
    static const std::string path = make_picture_path();
    static const bool removed_at_exit = std::atexit(remove_picture) == 0;
    (void)removed_at_exit;
    return path;
}

void remove_picture() {
    std::remove(picture_path().c_str());
}

void write_file(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(picture_path().c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
}

uint32_t u16(const BYTE* p) {
    return p[0] | (uint32_t{p[1]} << 8);
}
uint32_t u32(const BYTE* p) {
    return u16(p) | (u16(p + 2) << 16);
}

// The picture as the packed-DIB layout describes it, read apart from picture/ and gdi/.
struct Picture {
    int w = 0;
    int h = 0;
    int bpp = 0;
    size_t stride = 0;
    const BYTE* table = nullptr;
    uint32_t drawn_entries = 0; // an index at or past this draws black
    const BYTE* bits = nullptr;
    size_t end = 0; // bytes of the block the picture uses

    Picture(const BYTE* block) {
        uint32_t header = u32(block);
        w = static_cast<int>(u32(block + 4));
        h = static_cast<int>(u32(block + 8));
        bpp = static_cast<int>(u16(block + 14));
        uint32_t clr_used = u32(block + 32);
        uint32_t table_entries = clr_used != 0 ? clr_used : (bpp <= 8 ? 1u << bpp : 0u);
        drawn_entries = bpp <= 8 ? std::min(table_entries, 1u << bpp) : 0;
        table = block + header;
        stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
        size_t bits_offset = header + size_t{4} * table_entries;
        bits = block + bits_offset;
        end = bits_offset + stride * static_cast<size_t>(h);
    }

    // Rows are stored bottom row first.
    uint32_t at(int x, int y) const {
        const BYTE* row = bits + stride * static_cast<size_t>(h - 1 - y);
        if (bpp == 24) {
            const BYTE* p = row + size_t{3} * x;
            return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
        int bit = x * bpp;
        uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index >= drawn_entries) {
            return 0;
        }
        const BYTE* quad = table + size_t{4} * index;
        return (uint32_t{quad[2]} << 16) | (uint32_t{quad[1]} << 8) | quad[0];
    }
};

// The window-sized surface, untouched between paints: each check puts back what the paint
// drew, so that a paint costs what it draws, not a fill of the whole window.
class Canvas {
public:
    Canvas() { std::fill(m_view.px, m_view.px + size_t{kWindowWidth} * kWindowHeight, kUntouched); }
    const std::shared_ptr<plat::Surface>& surface() const { return m_surface; }

    // Every pixel in dest (surface coordinates) is expected(x, y); every other is untouched.
    template <class Expected>
    void check_and_restore(plat::Rect dest, Expected expected) {
        plat::Rect drawn = dest.intersect(m_view.bounds());
        for (int y = 0; y < m_view.h; ++y) {
            uint32_t* row = m_view.row(y);
            if (y < drawn.top || y >= drawn.bottom) {
                check_untouched(row, 0, m_view.w, y);
                continue;
            }
            check_untouched(row, 0, drawn.left, y);
            for (int x = drawn.left; x < drawn.right; ++x) {
                check_pixel(x, y, row[x], expected(x, y));
                row[x] = kUntouched;
            }
            check_untouched(row, drawn.right, m_view.w, y);
        }
    }

private:
    static void check_pixel(int x, int y, uint32_t got, uint32_t want) {
        if (got != want) {
            std::fprintf(stderr, "pixel (%d, %d): 0x%06X, expected 0x%06X\n", x, y, got, want);
            FUZZ_CHECK(got == want);
        }
    }
    void check_untouched(const uint32_t* row, int from, int to, int y) const {
        if (to > from && std::memcmp(row + from, m_blank.data(), sizeof(uint32_t) * (to - from))) {
            for (int x = from; x < to; ++x) {
                check_pixel(x, y, row[x], kUntouched);
            }
        }
    }

    std::shared_ptr<plat::Surface> m_surface =
        std::make_shared<plat::Surface>(kWindowWidth, kWindowHeight);
    plat::PixelsView m_view = m_surface->view();
    std::vector<uint32_t> m_blank = std::vector<uint32_t>(kWindowWidth, kUntouched);
};

uint64_t mix(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

// Part of the picture at its own place: a source rectangle inside the picture, chosen by the
// input, so that every input paints a different part.
RECT part_of(const Picture& p, uint64_t choice) {
    int left = static_cast<int>(choice % static_cast<uint64_t>(p.w));
    int top = static_cast<int>((choice >> 16) % static_cast<uint64_t>(p.h));
    int right = left + 1 + static_cast<int>((choice >> 32) % static_cast<uint64_t>(p.w - left));
    int bottom = top + 1 + static_cast<int>((choice >> 48) % static_cast<uint64_t>(p.h - top));
    return RECT{left, top, right, bottom};
}

// A destination at the origin from a quarter to twice the picture's sides, within the window.
RECT scaled_size(const Picture& p, uint64_t choice) {
    auto side = [](int from, uint64_t pick, int limit) {
        int lo = std::max(1, from / 4);
        int hi = std::min(2 * from, limit);
        return lo >= hi ? hi : lo + static_cast<int>(pick % static_cast<uint64_t>(hi - lo + 1));
    };
    return RECT{0, 0, side(p.w, choice >> 8, kWindowWidth), side(p.h, choice >> 40, kWindowHeight)};
}

// The palette made, for the caller to delete once the DC, which keeps it selected, is gone.
HPALETTE paint_accepted(BackgroundDib& dib, HDC hdc, Canvas& canvas, uint64_t choice) {
    FUZZ_CHECK(dib.Lock());
    const BYTE* block = dib.LockedBytes();
    Picture p(block);
    FUZZ_CHECK(p.w > 0 && p.h > 0 && p.w <= 0x7FFF && p.h <= 0x7FFF);
    FUZZ_CHECK(p.end <= GlobalSize(dib.BlockHandle()));
    int colours = dib.ColorCount();
    dib.Unlock();

    HPALETTE palette = dib.MakePalette();
    FUZZ_CHECK((palette != 0) == (static_cast<unsigned>(colours) <= kMaxPaletteEntries));

    // As the program paints: the whole picture at the origin, with its palette.
    FUZZ_CHECK(dib.Paint(hdc, NULL, NULL, palette) == p.h);
    FUZZ_CHECK(dib.LockedBytes() == NULL);
    canvas.check_and_restore({0, 0, p.w, p.h}, [&](int x, int y) { return p.at(x, y); });

    // Scaled, larger or smaller, to a size the input chooses: nearest pixel, the rows and
    // columns a smaller copy eliminates dropped.
    RECT dest = scaled_size(p, choice);
    FUZZ_CHECK(dib.Paint(hdc, &dest, NULL, 0) == p.h);
    canvas.check_and_restore({0, 0, dest.right, dest.bottom}, [&](int x, int y) {
        return p.at(static_cast<int>(int64_t{x} * p.w / dest.right),
                    static_cast<int>(int64_t{y} * p.h / dest.bottom));
    });

    RECT src = part_of(p, choice);
    FUZZ_CHECK(dib.Paint(hdc, NULL, &src, 0) == src.bottom - src.top);
    canvas.check_and_restore({src.left, src.top, src.right, src.bottom},
                             [&](int x, int y) { return p.at(x, y); });
    return palette;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Canvas canvas;
    const LiveCounts before;
    write_file(data, size);
    {
        HDC hdc = plat::gdi::create_dc(canvas.surface(), {},
                                       plat::Rect{0, 0, kWindowWidth, kWindowHeight});
        FUZZ_CHECK(hdc != 0);
        BackgroundDib dib;
        HPALETTE palette = 0;
        if (dib.Load(picture_path().c_str())) {
            FUZZ_CHECK(size > kFileHeaderSize);
            palette = paint_accepted(dib, hdc, canvas, mix(data, size));
        } else {
            // Nothing is drawn before the lock that a refused picture cannot take.
            FUZZ_CHECK(dib.Paint(hdc, NULL, NULL, 0) == 0);
            FUZZ_CHECK(dib.MakePalette() == 0);
        }
        FUZZ_CHECK(plat::gdi::delete_dc(hdc));
        FUZZ_CHECK(palette == 0 || DeleteObject(palette));
    }
    FUZZ_CHECK(LiveCounts() == before);
    return 0;
}
