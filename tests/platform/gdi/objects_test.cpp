// Stock objects, SelectObject, DeleteObject, CreatePen, palettes and the object counts.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/handles.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using morvane::test::TestDc;

namespace {

// Checks which handles the calls accept, what they return and when objects may be deleted. A
// select call returns the object it replaces, and the tests use that to read the context's state;
// live_objects and unsupported_count are compared before and after. A pen or palette can be
// deleted only once no context holds it, so tests swap it out or delete the context first.
// make_palette builds the record CreatePalette takes: a 4-byte header and 4 bytes an entry, with
// room for one entry even when the list is empty, because LOGPALETTE itself declares one.
HPALETTE make_palette(std::vector<PALETTEENTRY> entries, WORD version = 0x300) {
    std::vector<BYTE> record(4 + 4 * std::max<size_t>(entries.size(), 1));
    auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
    palette->palVersion = version;
    palette->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), palette->palPalEntry);
    return CreatePalette(palette);
}

TEST(GdiObjects, DcStartsWithThePlatformDefaults) {
    TestDc dc(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc.hdc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SetBkMode(dc.hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkColor(dc.hdc, RGB(0, 0, 0)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc.hdc, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetMapMode(dc.hdc, MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetStretchBltMode(dc.hdc, COLORONCOLOR), BLACKONWHITE);
    // BLACKONWHITE came back above as the default; asking again shows that the new mode was
    // stored.
    EXPECT_EQ(SetStretchBltMode(dc.hdc, COLORONCOLOR), COLORONCOLOR);
    HPALETTE palette = make_palette({{1, 2, 3, 0}});
    EXPECT_EQ(SelectPalette(dc.hdc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(MoveTo(dc.hdc, 0, 0), 0u); // position (0, 0)
    SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    plat::gdi::delete_dc(dc.hdc); // deselects the palette, which can then go
    // Cleared so that the TestDc destructor doesn't delete the same context again.
    dc.hdc = nullptr;
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(palette));
}

// A paint's last step puts back what its first SelectPalette returned: that is a palette.
TEST(GdiPalettes, EveryDcStartsWithTheStockDefaultPalette) {
    size_t before = plat::gdi::live_objects();
    HGDIOBJ stock = GetStockObject(DEFAULT_PALETTE);
    ASSERT_NE(stock, nullptr);
    // Pins DEFAULT_PALETTE's number as well as the lookup: 15 must name the same handle.
    EXPECT_EQ(GetStockObject(15), stock);
    TestDc dc(2, 2);
    EXPECT_EQ(RealizePalette(dc.hdc), 0u) << "the default colours need no realizing";
    HPALETTE own = make_palette({{1, 2, 3, 0}});
    HPALETTE old = SelectPalette(dc.hdc, own, FALSE);
    EXPECT_EQ(old, stock);
    EXPECT_EQ(SelectPalette(dc.hdc, old, FALSE), own);
    EXPECT_EQ(SelectPalette(dc.hdc, own, FALSE), stock) << "the default went back in";
    // own was selected again just above, so it has to come out once more before the delete below
    // can succeed.
    SelectPalette(dc.hdc, old, FALSE);
    EXPECT_TRUE(DeleteObject(own)) << "no longer selected";
    EXPECT_FALSE(DeleteObject(stock));
    EXPECT_EQ(plat::gdi::live_objects(), before) << "stock objects are not counted";
}

TEST(GdiObjects, StockObjectsAreFixedAndNeverDeleted) {
    size_t before = plat::gdi::live_objects();
    for (int object : {BLACK_PEN, WHITE_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
        SCOPED_TRACE(object);
        HGDIOBJ stock = GetStockObject(object);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(GetStockObject(object), stock);
        EXPECT_FALSE(DeleteObject(stock));
        // The refused delete must leave the handle valid, and asking again must not make a new
        // object.
        EXPECT_EQ(GetStockObject(object), stock);
    }
    EXPECT_EQ(plat::gdi::live_objects(), before);
    // Numbers that name no stock object give null.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfItsKind) {
    TestDc dc(4, 4);
    HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    EXPECT_EQ(SelectObject(dc.hdc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc.hdc, font), font); // a font leaves the pen alone
    // red comes back although a font was selected in between, so pens and fonts are held
    // separately.
    EXPECT_EQ(SelectObject(dc.hdc, blue), red);
    EXPECT_EQ(SelectObject(dc.hdc, GetStockObject(BLACK_PEN)), blue);

    HPALETTE palette = make_palette({});
    HGDIOBJ bad_dc = reinterpret_cast<HGDIOBJ>(red); // a pen handle is no DC handle
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(bad_dc), blue), nullptr);
    EXPECT_EQ(SelectObject(dc.hdc, palette), nullptr); // palettes go through SelectPalette
    EXPECT_EQ(SelectObject(dc.hdc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, blue), nullptr);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(SelectObject(dc.hdc, red), nullptr); // stale
    // The refused selects above, from the wrong DC handle to the stale pen, changed nothing: the
    // black pen is still the one replaced.
    EXPECT_EQ(SelectObject(dc.hdc, blue), GetStockObject(BLACK_PEN));
    SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(palette));
}

TEST(GdiObjects, DeleteObjectRefusesSelectedStaleAndForeignHandles) {
    size_t before = plat::gdi::live_objects();
    TestDc one(2, 2);
    TestDc two(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HPALETTE palette = make_palette({{0, 0, 0, 0}});
    // Both contexts were made after the first count and add nothing to it; the two are the pen and
    // the palette.
    EXPECT_EQ(plat::gdi::live_objects(), before + 2);
    SelectObject(one.hdc, pen);
    SelectObject(two.hdc, pen);
    SelectPalette(one.hdc, palette, FALSE);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(palette));
    SelectObject(one.hdc, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen)); // still held by the second DC
    // With both contexts on stock pens, the last hold on pen is gone and the delete passes.
    SelectObject(two.hdc, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // stale
    // Deleting the context releases the palette it held, without a SelectPalette to swap it out.
    plat::gdi::delete_dc(one.hdc);
    one.hdc = nullptr;
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(two.hdc))); // a DC is no object
    EXPECT_EQ(plat::gdi::live_objects(), before);
}

// The animation makes and deletes a pen at every point, 999 per Plot: a handle of long ago
// must stay dead, and the table must not grow with the churn.
TEST(GdiObjects, AStaleHandleStaysRefusedThroughAHundredThousandReuses) {
    TestDc dc(2, 2);
    HPEN first = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(first));
    const size_t slots = plat::gdi::pens().slot_count();
    for (int i = 0; i < 100000; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
        // If a reused slot gave out the old handle value again, first would name a live pen.
        // Comparing the handles and trying to select first in every cycle rules that out for this
        // many reuses.
        ASSERT_NE(pen, first) << "cycle " << i;
        ASSERT_EQ(SelectObject(dc.hdc, first), nullptr) << "cycle " << i;
        ASSERT_TRUE(DeleteObject(pen)) << "cycle " << i;
    }
    EXPECT_FALSE(DeleteObject(first));
    // Reusing freed slots keeps the growth within kFreeBeforeReuse + 1; a table that took a new
    // slot for each pen would grow by about 100000.
    EXPECT_LE(plat::gdi::pens().slot_count(), slots + plat::handle_bits::kFreeBeforeReuse + 1);
}

TEST(GdiObjects, CreatePenTakesSolidAndNullStylesOnly) {
    size_t before = plat::gdi::live_objects();
    size_t reported = plat::unsupported_count();
    struct Case {
        int style, width;
        bool made;
        bool reported;
    };
    // Width 0 is accepted. The dash style and width 1000 are refused and reported as unsupported,
    // while a negative width is refused without a report, so made and reported need separate
    // columns.
    const Case kCases[] = {
        {PS_SOLID, 0, true, false},     {PS_SOLID, 2, true, false},   {PS_NULL, 1, true, false},
        {1 /* dash */, 1, false, true}, {PS_SOLID, -1, false, false}, {PS_SOLID, 1000, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        size_t count = plat::unsupported_count();
        HPEN pen = CreatePen(c.style, c.width, RGB(255, 0, 0));
        EXPECT_EQ(pen != nullptr, c.made);
        EXPECT_EQ(plat::unsupported_count() - count, c.reported ? 1u : 0u);
        if (pen) {
            EXPECT_TRUE(DeleteObject(pen));
        }
    }
    EXPECT_EQ(plat::gdi::live_objects(), before);
    EXPECT_EQ(plat::unsupported_count() - reported, 2u);
}

TEST(GdiPalettes, SelectPaletteSwapsAndRealizeCountsEntries) {
    TestDc dc(2, 2);
    HPALETTE first = make_palette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
    HPALETTE second = make_palette({});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr); // an empty palette, as a 24-bit picture makes
    EXPECT_EQ(RealizePalette(dc.hdc), 0u);
    EXPECT_EQ(SelectPalette(dc.hdc, first, FALSE), GetStockObject(DEFAULT_PALETTE));
    // RealizePalette returns the entry count of the selected palette here: 3 for first, 0 for the
    // empty second and, before either, 0 for the default.
    EXPECT_EQ(RealizePalette(dc.hdc), 3u);
    EXPECT_EQ(SelectPalette(dc.hdc, second, TRUE), first);
    EXPECT_EQ(RealizePalette(dc.hdc), 0u);
    EXPECT_EQ(SelectPalette(dc.hdc, first, FALSE), second);
    EXPECT_EQ(SelectPalette(dc.hdc, nullptr, FALSE), nullptr); // refused, first stays
    // Three entries again, so the refused null select left first in place.
    EXPECT_EQ(RealizePalette(dc.hdc), 3u);
    EXPECT_EQ(SelectPalette(nullptr, first, FALSE), nullptr);
    EXPECT_EQ(RealizePalette(nullptr), 0u);
    EXPECT_TRUE(DeleteObject(second));
    // Unlike second, first is still selected, and goes only after its context is deleted.
    EXPECT_FALSE(DeleteObject(first));
    plat::gdi::delete_dc(dc.hdc);
    dc.hdc = nullptr;
    EXPECT_TRUE(DeleteObject(first));
}

TEST(GdiPalettes, CreatePaletteRefusesBrokenRecords) {
    size_t before = plat::gdi::live_objects();
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    // 0x300 is the version make_palette writes by default; 0x200 must be refused even though the
    // entry is well formed.
    EXPECT_EQ(make_palette({{1, 2, 3, 0}}, 0x200), nullptr);
    std::vector<PALETTEENTRY> many(1025);
    // 1025 entries are refused and 256 accepted; the exact limit between them isn't pinned here.
    EXPECT_EQ(make_palette(many), nullptr);
    many.resize(256);
    HPALETTE full = make_palette(many);
    EXPECT_NE(full, nullptr);
    EXPECT_TRUE(DeleteObject(full));
    EXPECT_EQ(plat::gdi::live_objects(), before);
}

} // namespace
