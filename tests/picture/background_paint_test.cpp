// BackgroundDib: MakePalette and Paint, by the calls they make and by the pixels they draw.
#include "tests/picture/picture_fixture.h"
#include "tests/support/pixels.h"

namespace morvane::test {
namespace {

using plat::gdi::Call;

// Turns a handle into the integer form in which the recorder keeps call arguments, so that handles
// and plain numbers can stand in one expected list.
long long Value(const void* handle) {
    return static_cast<long long>(reinterpret_cast<uintptr_t>(handle));
}

std::string Describe(const std::vector<Call>& calls) {
    std::string text;
    for (const Call& c : calls) {
        text += "\n  " + c.name + "(";
        for (size_t i = 0; i < c.args.size(); ++i) {
            text += (i ? ", " : "") + std::to_string(c.args[i]);
        }
        text += ")";
    }
    return text;
}

// Order matters: the lists are compared call by call, by name and arguments. The third field of a
// Call is not compared, so the expected lists leave it empty. The sizes are compared first, which
// keeps the loop within both lists.
void ExpectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected) {
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) {
        same = actual[i].name == expected[i].name && actual[i].args == expected[i].args;
    }
    EXPECT_TRUE(same) << "calls:" << Describe(actual) << "\nexpected:" << Describe(expected);
}

class PaintTest : public PictureTest {
protected:
    // A loaded picture of the layout; the object is held, unlocked.
    void LoadPicture(const DibLayout& layout) {
        ASSERT_EQ(m_dib.Load(WriteFile(MakeFile(MakeBlock(layout))).c_str()), TRUE);
    }
    // The member is destroyed only after TearDown has returned, so the block is freed here, before
    // the base class's TearDown runs. Free on an object that is already empty does no harm.
    void TearDown() override {
        m_dib.Free();
        PictureTest::TearDown();
    }
    BackgroundDib m_dib;
};

TEST_F(PaintTest, RectanglesChooseTheCopyAndItsArguments) {
    struct Case {
        const char* name;
        // These flags tell whether Paint gets the rectangle or a null pointer; an unused rectangle
        // is left zeroed.
        bool hasDest, hasSrc;
        RECT dest, src;
        // SetDIBitsToDevice(x, y, w, h, xSrc, ySrc) or StretchDIBits(x, y, w, h, xSrc, ySrc, sw,
        // sh)
        bool scaled;
        std::vector<long long> args;
    };
    // Without a source the whole picture is copied; without a destination the part lands at its
    // own coordinates. The source y counts from the bottom edge, as the rows are stored bottom-up:
    // a part from 20 to 70 in a picture 100 high starts at 100 - 70 = 30. One differing side,
    // width or height, is enough to choose StretchDIBits.
    const Case kCases[] = {
        {"both null: unscaled at the origin", false, false, {}, {}, false, {0, 0, 120, 100, 0, 0}},
        {"twice the size",
         true,
         false,
         {0, 0, 240, 200},
         {},
         true,
         {0, 0, 240, 200, 0, 0, 120, 100}},
        {"a part at its own place",
         false,
         true,
         {},
         {10, 20, 110, 70},
         false,
         {10, 20, 100, 50, 10, 30}},
        {"a part moved",
         true,
         true,
         {100, 100, 150, 150},
         {0, 0, 50, 50},
         false,
         {100, 100, 50, 50, 0, 50}},
        {"heights differ",
         true,
         true,
         {0, 0, 50, 60},
         {0, 0, 50, 50},
         true,
         {0, 0, 50, 60, 0, 50, 50, 50}},
        {"widths differ",
         true,
         true,
         {5, 5, 45, 55},
         {0, 0, 50, 50},
         true,
         {5, 5, 40, 50, 0, 50, 50, 50}},
    };
    LoadPicture({120, 100, 8});
    TestDc dc(300, 220);
    const long long hdc = Value(dc.hdc);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        plat::gdi::start_recording();
        int lines =
            m_dib.Paint(dc.hdc, c.hasDest ? &c.dest : nullptr, c.hasSrc ? &c.src : nullptr, 0);
        std::vector<Call> calls = plat::gdi::stop_recording();
        EXPECT_GT(lines, 0);
        // Every expected copy starts with the device context; the case's numbers follow, and then
        // the tail that belongs to the function called.
        std::vector<long long> copy{hdc};
        copy.insert(copy.end(), c.args.begin(), c.args.end());
        if (c.scaled) {
            copy.insert(copy.end(), {DIB_RGB_COLORS, SRCCOPY});
        } else {
            copy.insert(copy.end(), {0, 100, DIB_RGB_COLORS});
        }
        ExpectCalls(calls, {{"SetStretchBltMode", {hdc, COLORONCOLOR}, ""},
                            {c.scaled ? "StretchDIBits" : "SetDIBitsToDevice", copy, ""}});
        // Paint locks the picture for itself and has released it again on return.
        EXPECT_EQ(m_dib.LockedBytes(), nullptr);
        // SetStretchBltMode returns the mode it replaces, so this call both checks that Paint left
        // COLORONCOLOR in place and sets another mode, which the next case's Paint has to change
        // again.
        EXPECT_EQ(SetStretchBltMode(dc.hdc, BLACKONWHITE), COLORONCOLOR) << "the mode stays";
    }
}

TEST_F(PaintTest, APaletteIsSelectedAroundTheCopyAndTheOldOnePutBack) {
    LoadPicture({4, 2, 8});
    TestDc dc(8, 8);
    // Two separate palettes are made from one picture, so that the palette being put back can be
    // told from the one lent to Paint.
    HPALETTE before = m_dib.MakePalette();
    HPALETTE palette = m_dib.MakePalette();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(palette, nullptr);
    const long long hdc = Value(dc.hdc);

    // The context starts with the stock default palette, which goes back in at the end.
    const long long standard = Value(GetStockObject(DEFAULT_PALETTE));
    ASSERT_NE(standard, 0);
    plat::gdi::start_recording();
    // The copy has to fall between the two selections. The closing SelectPalette names the stock
    // palette, the one that was in the context before the call.
    m_dib.Paint(dc.hdc, nullptr, nullptr, before);
    ExpectCalls(plat::gdi::stop_recording(),
                {{"SelectPalette", {hdc, Value(before), FALSE}, ""},
                 {"RealizePalette", {hdc}, ""},
                 {"SetStretchBltMode", {hdc, COLORONCOLOR}, ""},
                 {"SetDIBitsToDevice", {hdc, 0, 0, 4, 2, 0, 0, 0, 2, DIB_RGB_COLORS}, ""},
                 {"SelectPalette", {hdc, standard, FALSE}, ""}});
    // Selected after the recording has stopped, so it is missing from the lists. The next Paint
    // must put this palette back, which shows that it restores what it found and not always the
    // stock one.
    SelectPalette(dc.hdc, before, FALSE);

    plat::gdi::start_recording();
    m_dib.Paint(dc.hdc, nullptr, nullptr, palette);
    ExpectCalls(plat::gdi::stop_recording(),
                {{"SelectPalette", {hdc, Value(palette), FALSE}, ""},
                 {"RealizePalette", {hdc}, ""},
                 {"SetStretchBltMode", {hdc, COLORONCOLOR}, ""},
                 {"SetDIBitsToDevice", {hdc, 0, 0, 4, 2, 0, 0, 0, 2, DIB_RGB_COLORS}, ""},
                 {"SelectPalette", {hdc, Value(before), FALSE}, ""}});
    // Put back, not realized again; and the palette Paint was lent is free to go.
    EXPECT_EQ(SelectPalette(dc.hdc, palette, FALSE), before);
    // The check above left the palette selected in the context, so the context goes first and the
    // palettes are deleted afterwards.
    plat::gdi::delete_dc(dc.hdc);
    // Cleared so that the wrapper no longer holds the handle of a context that has been deleted.
    dc.hdc = nullptr;
    EXPECT_EQ(DeleteObject(palette), TRUE);
    EXPECT_EQ(DeleteObject(before), TRUE);
}

TEST_F(PaintTest, AnEmptyObjectDrawsNothingAndMakesNoPalette) {
    TestDc dc(8, 8);
    // The recording must stay empty: with no picture, Paint does not even set the stretch mode,
    // and MakePalette does not reach CreatePalette.
    plat::gdi::start_recording();
    EXPECT_EQ(m_dib.Paint(dc.hdc, nullptr, nullptr, 0), 0);
    EXPECT_EQ(m_dib.MakePalette(), nullptr);
    EXPECT_TRUE(plat::gdi::stop_recording().empty());
}

TEST_F(PaintTest, BottomUpRowsLandTheRightWayUp) {
    // Colour-table entries 0 to 2 red, green, blue; rows of 4 bytes, the bottom row first.
    Bytes block = MakeBlock({3, 2, 8, 3});
    // Entries are stored as blue, green, red and an unused byte, so 0, 0, 0xFF, 0 is red. Three
    // entries take 12 bytes, which puts the bits at 40 + 12.
    const BYTE table[] = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    std::copy(std::begin(table), std::end(table), block.begin() + 40);
    // Each row holds 3 pixels and a padding byte that is not drawn. The second row in memory, 2 1
    // 1, is the top one and shows as blue, green, green.
    const BYTE bits[] = {0, 0, 1, 0, /* top: */ 2, 1, 1, 0};
    std::copy(std::begin(bits), std::end(bits), block.begin() + 40 + 12);
    ASSERT_EQ(m_dib.Load(WriteFile(MakeFile(block)).c_str()), TRUE);
    // One column and one row larger than the picture, so the dots in the expected art show that
    // nothing is drawn outside it.
    TestDc dc(4, 3);
    EXPECT_EQ(m_dib.Paint(dc.hdc, nullptr, nullptr, 0), 2);
    const Legend legend{{'g', 0x00FF00}, {'b', 0x0000FF}};
    EXPECT_TRUE(expect_art(dc.surface->view(),
                           "bgg."
                           "rrg."
                           "....",
                           legend));

    // Twice the size: each pixel becomes a 2 x 2 square.
    TestDc big(6, 4);
    RECT dest{0, 0, 6, 4};
    EXPECT_GT(m_dib.Paint(big.hdc, &dest, nullptr, 0), 0);
    EXPECT_TRUE(expect_art(big.surface->view(),
                           "bbgggg"
                           "bbgggg"
                           "rrrrgg"
                           "rrrrgg",
                           legend));
}

// Load and the copies keep one rule of header sizes: a picture Load takes is drawn.
TEST_F(PaintTest, LoadTakesExactlyTheHeaderSizesTheCopiesDraw) {
    struct Case {
        DWORD headerSize;
        BOOL drawn;
    };
    // 40 and the later forms that begin with it, up to version 5's 124 bytes.
    const Case kCases[] = {{39, FALSE}, {40, TRUE},   {64, TRUE},  {108, TRUE},
                           {124, TRUE}, {125, FALSE}, {256, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.headerSize);
        std::string path = WriteFile(MakeFile(MakeBlock({4, 2, 8, 0, c.headerSize})));
        // Load frees the old picture before it refuses a new one, so the object is empty after a
        // refused size and the Paint below cannot draw the picture from the case before.
        EXPECT_EQ(m_dib.Load(path.c_str()), c.drawn);
        TestDc dc(4, 2);
        // The result is the number of lines copied, here the picture's height of 2, and 0 when
        // nothing is held.
        EXPECT_EQ(m_dib.Paint(dc.hdc, nullptr, nullptr, 0), c.drawn ? 2 : 0);
    }
}

TEST_F(PaintTest, MakePaletteGivesOneEntryPerColourAndFreesItsRecord) {
    struct Case {
        DibLayout layout;
        long long entries;
        bool made;
    };
    // The platform takes at most 1024 entries: beyond, MakePalette passes its 0 on.
    const Case kCases[] = {{{4, 2, 8}, 256, true},
                           {{4, 2, 4}, 16, true},
                           {{4, 2, 1}, 2, true},
                           {{4, 2, 24}, 0, true},
                           {{4, 2, 8, 2000}, 2000, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.layout.bitCount << " bits, biClrUsed " << c.layout.clrUsed);
        LoadPicture(c.layout);
        // Counted before the call because only the difference matters: the record built for
        // CreatePalette must be gone afterwards, also in the case of 2000 entries, where no
        // palette comes back.
        size_t locals = plat::kernel::live_local_blocks();
        plat::gdi::start_recording();
        HPALETTE palette = m_dib.MakePalette();
        // CreatePalette is called in the failing case too, with the full 2000 entries; the count
        // is neither cut down nor checked beforehand.
        ExpectCalls(plat::gdi::stop_recording(), {{"CreatePalette", {0x300, c.entries}, ""}});
        EXPECT_EQ(palette != nullptr, c.made);
        EXPECT_EQ(plat::kernel::live_local_blocks(), locals);
        EXPECT_EQ(m_dib.LockedBytes(), nullptr);
        if (palette != nullptr) {
            // The palette belongs to the caller, who has to delete it; freeing the picture is a
            // separate matter.
            EXPECT_EQ(DeleteObject(palette), TRUE);
        }
    }
}

} // namespace
} // namespace morvane::test
