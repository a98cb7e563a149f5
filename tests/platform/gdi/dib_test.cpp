// SetDIBitsToDevice and StretchDIBits: the copies a picture's painting makes, decoding of every
// depth with padded rows, scaling, bands of scan lines, clipping and refused headers.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/win16.h"
#include "tests/support/int16_edges.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using morvane::test::expect_art;
using morvane::test::Int16Edge;
using morvane::test::kInt16Edges;
using morvane::test::Legend;
using morvane::test::TestDc;

namespace {

// Builds small bitmaps from character art, copies them to a test surface with SetDIBitsToDevice or
// StretchDIBits, and compares the surface with art again. make_dib produces the header, colour
// table and bottom-up rows, and set_bits and stretch pass them to the calls with the usual
// arguments filled in. The refusal tests also watch unsupported_count, which separates known but
// unimplemented forms from plain errors. Colours here are 0xRRGGBB, and this legend adds blue and
// green to the characters the art uses.
const Legend kLegend = {{'b', 0x0000FF}, {'g', 0x00FF00}};
// Palette order of the test pictures: the index of a character is its place here.
const std::string kIndexOrder = ".#rbg";

// A DIB made from rows of art, top row first, stored bottom-up with padded rows.
struct TestDib {
    // One block holds both because BITMAPINFO expects the table directly behind the header: 40
    // bytes, then 4 for each colour.
    std::vector<BYTE> info; // header and colour table
    std::vector<BYTE> bits;
    int w = 0, h = 0;

    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    // Writable, so a test can spoil a header after the pixels were built; w, h and bits keep
    // describing the real picture.
    BITMAPINFOHEADER& header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
};

// A character without a colour makes at() throw, so a typing error in the art fails the test.
uint32_t colour_of(char c) {
    Legend legend = {{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0xFF0000}};
    legend.insert(kLegend.begin(), kLegend.end());
    return legend.at(c);
}

// The 1-bit and 4-bit cases OR into the byte, so the row must start zeroed. At 1 bit only '.' and
// '#' (0 and 1) fit; a larger index would spill into the neighbouring pixel or be lost.
void put_pixel(std::vector<BYTE>& bits, size_t row_start, int bpp, int x, char c) {
    size_t index = kIndexOrder.find(c);
    switch (bpp) {
    case 1:
        // The leftmost pixel is the highest bit: x = 9 goes to byte 1, shifted by 7 - 1 = 6.
        bits[row_start + x / 8] |= static_cast<BYTE>(index << (7 - x % 8));
        break;
    case 4:
        // Even columns take the high half of the byte: x = 2 is the high half of byte 1, x = 3 the
        // low half.
        bits[row_start + x / 2] |= static_cast<BYTE>(index << (x % 2 ? 0 : 4));
        break;
    case 8:
        bits[row_start + x] = static_cast<BYTE>(index);
        break;
    default: {
        uint32_t colour = colour_of(c);
        // 24-bit pixels are stored blue, green, red, so 'r' (0xFF0000) becomes the bytes 0, 0,
        // 255.
        BYTE* p = &bits[row_start + static_cast<size_t>(x) * 3];
        p[0] = colour & 0xFF;
        p[1] = (colour >> 8) & 0xFF;
        p[2] = (colour >> 16) & 0xFF;
    }
    }
}

TestDib make_dib(int bpp, int w, int h, const char* art, DWORD clr_used = 0) {
    TestDib dib;
    dib.w = w;
    dib.h = h;
    // A clr_used of 0 stands for the full table, 16 entries at 4 bits. With a shorter table the
    // art may use only the first clr_used characters of kIndexOrder: 4 entries leave out 'g'.
    size_t colours = bpp == 24 ? 0 : (clr_used ? clr_used : size_t{1} << bpp);
    // Zeroing also sets the fields not written below, among them biCompression, where 0 is BI_RGB.
    // The block is not resized afterwards, so the header reference stays valid.
    dib.info.assign(sizeof(BITMAPINFOHEADER) + 4 * colours, 0);
    BITMAPINFOHEADER& hdr = dib.header();
    hdr.biSize = 40;
    hdr.biWidth = w;
    hdr.biHeight = h;
    hdr.biPlanes = 1;
    hdr.biBitCount = static_cast<WORD>(bpp);
    hdr.biClrUsed = clr_used;
    // The smaller count keeps a 1-bit table to its two entries, although kIndexOrder has five
    // characters.
    for (size_t i = 0; i < std::min(colours, kIndexOrder.size()); ++i) {
        uint32_t colour = colour_of(kIndexOrder[i]);
        BYTE* quad = &dib.info[40 + 4 * i];
        quad[0] = colour & 0xFF;
        quad[1] = (colour >> 8) & 0xFF;
        quad[2] = (colour >> 16) & 0xFF;
        quad[3] = 0x40; // reserved: never read
    }
    // Rows are padded to whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes of which 9 are used.
    size_t stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
    dib.bits.assign(stride * h, 0);
    for (int y = 0; y < h; ++y) {
        size_t row_start = stride * (h - 1 - y); // bottom row first
        for (int x = 0; x < w; ++x) {
            put_pixel(dib.bits, row_start, bpp, x, art[y * w + x]);
        }
    }
    return dib;
}

// The 4x3 picture most cases copy.
const char* const kPicture = "#r.b"
                             "r.b#"
                             ".b#r";

int set_bits(HDC hdc, const TestDib& dib, int x, int y, int w, int h, int xs, int ys,
             UINT first = 0, UINT lines = ~0u) {
    // The count comes from dib.h, not from the header, so a spoiled biHeight does not change the
    // number of lines passed.
    if (lines == ~0u) {
        lines = dib.h;
    }
    return SetDIBitsToDevice(hdc, x, y, w, h, xs, ys, first, lines, dib.bits.data(), dib.bmi(),
                             DIB_RGB_COLORS);
}

// ys is counted from the picture's bottom, as in set_bits; the result is the number of source
// rows, not of destination rows.
int stretch(HDC hdc, const TestDib& dib, int x, int y, int w, int h, int xs, int ys, int ws,
            int hs) {
    return StretchDIBits(hdc, x, y, w, h, xs, ys, ws, hs, dib.bits.data(), dib.bmi(),
                         DIB_RGB_COLORS, SRCCOPY);
}

TEST(GdiDib, UnscaledCopiesPlaceTheSourceRectangleCountedFromTheBottom) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    struct Case {
        const char* name;
        int x, y, w, h, xs, ys;
        // Rows cut off by the surface still count: the picture placed at y = 2 on a surface four
        // rows high shows two rows and returns 3.
        int lines;
        const char* art; // 6x4
    };
    // In the last case source columns 2 to 7 are asked for and only 2 and 3 exist, so two
    // destination columns are drawn and the other four stay white.
    const Case kCases[] = {
        {"whole picture at the origin", 0, 0, 4, 3, 0, 0, 3,
         "#r.b.."
         "r.b#.."
         ".b#r.."
         "......"},
        // Picture rectangle (1, 0, 3, 2): its bottom is 2, so the source y is 3 - 2 = 1.
        {"part, source y from the bottom", 1, 0, 2, 2, 1, 1, 2,
         ".r...."
         "..b..."
         "......"
         "......"},
        {"the bottom row only", 2, 3, 4, 1, 0, 0, 1,
         "......"
         "......"
         "......"
         "...b#r"},
        {"clipped by the surface", 4, 2, 4, 3, 0, 0, 3,
         "......"
         "......"
         "....#r"
         "....r."},
        {"above and left of the surface", -2, -1, 4, 3, 0, 0, 3,
         "b#...."
         "#r...."
         "......"
         "......"},
        {"source wider than the picture: columns beyond are not read", 0, 0, 6, 3, 2, 0, 3,
         ".b...."
         "b#...."
         "#r...."
         "......"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new surface for each case keeps one copy's pixels out of the next comparison.
        TestDc dc(6, 4);
        EXPECT_EQ(set_bits(dc.hdc, dib, c.x, c.y, c.w, c.h, c.xs, c.ys), c.lines);
        EXPECT_TRUE(expect_art(dc.view(), c.art, kLegend));
    }
}

TEST(GdiDib, StretchedCopiesRepeatOrDropRowsAndColumns) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    struct Case {
        const char* name;
        int x, y, w, h, xs, ys, ws, hs;
        int lines;
        const char* art; // 8x6
    };
    // A destination pixel takes the source pixel at its scaled position, rounded down. Halving 4
    // columns reads columns 0 and 2, so "#r.b" becomes "#.". Shrinking 3 rows to 2 reads rows 0
    // and 3 / 2 = 1, so the picture's bottom row is dropped.
    const Case kCases[] = {
        {"twice the size", 0, 0, 8, 6, 0, 0, 4, 3, 3,
         "##rr..bb"
         "##rr..bb"
         "rr..bb##"
         "rr..bb##"
         "..bb##rr"
         "..bb##rr"},
        {"half the width: every other column from the first", 0, 0, 2, 3, 0, 0, 4, 3, 3,
         "#......."
         "rb......"
         ".#......"
         "........"
         "........"
         "........"},
        {"heights differ only", 1, 1, 4, 2, 0, 0, 4, 3, 3,
         "........"
         ".#r.b..."
         ".r.b#..."
         "........"
         "........"
         "........"},
        {"part scaled, source y from the bottom", 0, 0, 4, 4, 1, 0, 2, 2, 2,
         "..bb...."
         "..bb...."
         "bb##...."
         "bb##...."
         "........"
         "........"},
        {"clipped by the surface", 6, 4, 8, 6, 0, 0, 4, 3, 3,
         "........"
         "........"
         "........"
         "........"
         "......##"
         "......##"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDc dc(8, 6);
        EXPECT_EQ(stretch(dc.hdc, dib, c.x, c.y, c.w, c.h, c.xs, c.ys, c.ws, c.hs), c.lines);
        EXPECT_TRUE(expect_art(dc.view(), c.art, kLegend));
    }
}

TEST(GdiDib, EveryDepthDecodesWithPaddedRows) {
    // Widths that leave padding at the end of each stored row for every depth.
    struct Case {
        int bpp, w;
        DWORD clr_used;
        const char* art; // two rows
    };
    // The rows with a clr_used check short tables: at 4 bits five entries end exactly at 'g',
    // index 4, and at 8 bits four entries end at 'b'.
    const Case kCases[] = {
        {1, 10, 0,
         "#.##...#.#"
         ".#..###.#."},
        {4, 3, 0,
         "#rb"
         "g.#"},
        {4, 5, 5,
         "rb#g."
         ".gbr#"},
        {8, 3, 0,
         "#rb"
         "g.#"},
        {8, 5, 4,
         "rb#.."
         ".#br."},
        {24, 3, 0,
         "#rb"
         "g.#"},
        {24, 5, 0,
         "rb#g."
         ".gbr#"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, width " << c.w);
        TestDib dib = make_dib(c.bpp, c.w, 2, c.art, c.clr_used);
        TestDc dc(c.w, 2);
        EXPECT_EQ(set_bits(dc.hdc, dib, 0, 0, c.w, 2, 0, 0), 2);
        EXPECT_TRUE(expect_art(dc.view(), c.art, kLegend));
        // The unscaled copy, already compared with the art, serves as the reference here: columns
        // 4 and 5 of the doubled picture must both equal its column 2.
        TestDc twice(2 * c.w, 2);
        EXPECT_EQ(stretch(twice.hdc, dib, 0, 0, 2 * c.w, 2, 0, 0, c.w, 2), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2 * c.w; ++x) {
                EXPECT_EQ(twice.surface->at(x, y), dc.surface->at(x / 2, y)) << x << ", " << y;
            }
        }
    }
}

TEST(GdiDib, ABandOfScanLinesDrawsOnlyTheRowsItHolds) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    // The picture has three stored rows, so a third of the bytes is one row including padding.
    size_t stride = dib.bits.size() / 3;
    // Rows 1 and 2 counted from the bottom (the picture's two top rows), and nothing more: a
    // read past them would be caught by the address sanitizer.
    std::vector<BYTE> band(dib.bits.begin() + stride, dib.bits.end());
    TestDc dc(4, 3);
    EXPECT_EQ(
        SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 1, 2, band.data(), dib.bmi(), DIB_RGB_COLORS),
        2);
    EXPECT_TRUE(expect_art(dc.view(),
                           "#r.b"
                           "r.b#"
                           "....",
                           kLegend));
    // The missing bottom row goes to the same DC. The full picture appears only if this call
    // leaves the two rows drawn before untouched.
    std::vector<BYTE> bottom(dib.bits.begin(), dib.bits.begin() + stride);
    EXPECT_EQ(
        SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 1, bottom.data(), dib.bmi(), DIB_RGB_COLORS),
        1);
    EXPECT_TRUE(expect_art(dc.view(), kPicture, kLegend));
}

TEST(GdiDib, CopiesStayInsideTheDcClipAndOrigin) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    // The origin puts the picture's corner at surface (1, 1), while the clip, in surface
    // coordinates, leaves columns 2 and 3 and rows 0 to 2. Surface (2, 1) therefore shows picture
    // pixel (1, 0), 'r', and (3, 2) shows (2, 1), 'b'.
    TestDc dc(6, 4, {1, 1}, {2, 0, 4, 3});
    EXPECT_EQ(set_bits(dc.hdc, dib, 0, 0, 4, 3, 0, 0), 3);
    EXPECT_TRUE(expect_art(dc.view(),
                           "......"
                           "..r..."
                           "...b.."
                           "......",
                           kLegend));
    // At double size surface (2, 1) is one pixel into the copy, still source column 0, '#'; (3, 1)
    // is two pixels in, column 1, 'r'.
    TestDc scaled(6, 4, {1, 1}, {2, 0, 4, 3});
    EXPECT_EQ(stretch(scaled.hdc, dib, 0, 0, 8, 6, 0, 0, 4, 3), 3);
    EXPECT_TRUE(expect_art(scaled.view(),
                           "......"
                           "..#r.."
                           "..#r.."
                           "......",
                           kLegend));
}

TEST(GdiDib, BrokenHeadersAndWrongCallsDrawNothing) {
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
        // True for headers that describe a real format the layer does not draw; false for those
        // refused as invalid.
        bool reported;
    };
    const Case kCases[] = {
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }, false},
        {"3 bits per pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 3; }, false},
        {"16 bits per pixel", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }, true},
        {"run-length compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, true},
        {"unknown compression", [](BITMAPINFOHEADER& h) { h.biCompression = 99; }, false},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, false},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }, false},
        {"absurd width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }, false},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, false},
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -3; }, true},
        {"absurd height", [](BITMAPINFOHEADER& h) { h.biHeight = 1 << 20; }, false},
        {"core header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, false},
        {"larger than a version 5 header", [](BITMAPINFOHEADER& h) { h.biSize = 125; }, false},
        {"absurd header size", [](BITMAPINFOHEADER& h) { h.biSize = 0x10000; }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDib dib = make_dib(8, 4, 3, kPicture);
        // Only the header changes. The buffer still holds a 4x3 picture, so a call that believed
        // an enlarged size would read past its end.
        c.spoil(dib.header());
        TestDc dc(4, 3);
        size_t reported = plat::unsupported_count();
        EXPECT_EQ(set_bits(dc.hdc, dib, 0, 0, 4, 3, 0, 0), 0);
        EXPECT_EQ(stretch(dc.hdc, dib, 0, 0, 8, 6, 0, 0, 4, 3), 0);
        // Both calls see the same header and each must report it once, hence 2.
        EXPECT_EQ(plat::unsupported_count() - reported, c.reported ? 2u : 0u);
        EXPECT_TRUE(expect_art(dc.view(), "...."
                                          "...."
                                          "...."));
    }
}

TEST(GdiDib, WrongArgumentsAreRefused) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    TestDc dc(4, 3);
    const void* bits = dib.bits.data();
    // The refusals down to the next check of the counter are plain errors and must not raise it.
    size_t reported = plat::unsupported_count();
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 3, bits, nullptr, DIB_RGB_COLORS), 0);
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 3, nullptr, dib.bmi(), 0), 0);
    EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 4, 3, 0, 0, 0, 3, bits, dib.bmi(), 0), 0);
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, -4, 3, 0, 0, 0, 3, bits, dib.bmi(), 0), 0);
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 0, 0, 0, 0, 3, bits, dib.bmi(), 0), 0);
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 3, bits, dib.bmi(), 2), 0);
    // 70000 lies outside the signed 16-bit range of -32768 to 32767.
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 70000, 0, 0, 3, bits, dib.bmi(), 0), 0);
    // The source width is 0 here, which leaves no scale to work with.
    EXPECT_EQ(StretchDIBits(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 3, bits, dib.bmi(), 0, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 3, 0, 0, 4, 3, bits, dib.bmi(), 0, SRCCOPY), 0);
    EXPECT_EQ(plat::unsupported_count(), reported);
    // Forms of the calls that exist but are not implemented are reported.
    EXPECT_EQ(SetDIBitsToDevice(dc.hdc, 0, 0, 4, 3, 0, 0, 0, 3, bits, dib.bmi(), 1), 0);
    // This raster operation is not SRCCOPY, the only one the other cases use.
    EXPECT_EQ(StretchDIBits(dc.hdc, 0, 0, 4, 3, 0, 0, 4, 3, bits, dib.bmi(), 0, 0x00EE0086), 0);
    // A negative width asks for a mirrored copy; here it would run left from x = 4. StretchDIBits
    // reports it, while SetDIBitsToDevice above refuses a negative width without a report.
    EXPECT_EQ(StretchDIBits(dc.hdc, 4, 0, -4, 3, 0, 0, 4, 3, bits, dib.bmi(), 0, SRCCOPY), 0);
    EXPECT_EQ(plat::unsupported_count(), reported + 3);
    // All the calls share one DC, so a pixel drawn by any of them would show here.
    EXPECT_TRUE(expect_art(dc.view(), "...."
                                      "...."
                                      "...."));
}

// Each position is taken within the 16-bit range and refused beyond it. A copy that is made
// notes its destination as drawn, wherever its source rows lie, so the note tells them apart.
TEST(GdiDib, PositionsBeyondTheSixteenBitRangeAreRefused) {
    TestDib dib = make_dib(8, 4, 3, kPicture);
    struct Place {
        const char* arg;
        int x, y, xs, ys;
    };
    for (const Int16Edge& e : kInt16Edges) {
        SCOPED_TRACE(e.value);
        const int v = e.value;
        // One argument at a time takes the edge value and the others stay 0, so a wrong answer
        // points to that argument.
        for (const Place& p : {Place{"xDest", v, 0, 0, 0}, Place{"yDest", 0, v, 0, 0},
                               Place{"xSrc", 0, 0, v, 0}, Place{"ySrc", 0, 0, 0, v}}) {
            SCOPED_TRACE(p.arg);
            // The origin cancels the position: with xDest = 32767 it is -32767, and the copy lands
            // at surface x = 0. Without it, a copy at an accepted edge would miss the surface and
            // note nothing.
            TestDc dc(4, 3, {-p.x, -p.y}); // the destination lies on the surface
            set_bits(dc.hdc, dib, p.x, p.y, 4, 3, p.xs, p.ys);
            // Taking the note also clears it, so the check after stretch sees only what that call
            // drew.
            EXPECT_EQ(!plat::gdi::take_drawn(dc.hdc).empty(), e.fits) << "SetDIBitsToDevice";
            stretch(dc.hdc, dib, p.x, p.y, 4, 3, p.xs, p.ys, 4, 3);
            EXPECT_EQ(!plat::gdi::take_drawn(dc.hdc).empty(), e.fits) << "StretchDIBits";
        }
    }
}

} // namespace
