// Device-context attributes, their refusals, the object counts of DCs, and MulDiv.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <climits>

using morvane::test::TestDc;

namespace {

// Checks what device-context calls return: the previous value on success, a fixed failure value
// for a wrong argument or a dead handle. Counters are compared with a reading taken earlier in the
// same test, so their starting value does not matter. MulDiv is checked from a table that covers
// rounding, signs and overflow.
TEST(GdiDc, AttributesReturnTheirPreviousValueAndRefuseWrongCalls) {
    TestDc dc(2, 2);
    EXPECT_EQ(SetBkMode(dc.hdc, 7), 0);
    EXPECT_EQ(SetBkMode(dc.hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc.hdc, OPAQUE), TRANSPARENT);
    // 0 is not a stretch mode; the BLACKONWHITE returned by the next call shows that the refusal
    // left the default in place.
    EXPECT_EQ(SetStretchBltMode(dc.hdc, 0), 0);
    EXPECT_EQ(SetStretchBltMode(dc.hdc, WHITEONBLACK), BLACKONWHITE);
    EXPECT_EQ(SetBkColor(dc.hdc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc.hdc, RGB(4, 5, 6)), RGB(1, 2, 3));
    size_t reported = plat::unsupported_count();
    EXPECT_EQ(SetMapMode(dc.hdc, 2 /* MM_LOMETRIC */), 0);
    EXPECT_EQ(plat::unsupported_count(), reported + 1);
    EXPECT_EQ(SetMapMode(dc.hdc, MM_TEXT), MM_TEXT);

    // The handle is copied before deletion so that the loop can try it, and dc.hdc is cleared so
    // that the fixture no longer holds it.
    HDC stale = dc.hdc;
    plat::gdi::delete_dc(dc.hdc);
    dc.hdc = nullptr;
    for (HDC hdc : {stale, static_cast<HDC>(nullptr)}) {
        EXPECT_EQ(SetBkMode(hdc, OPAQUE), 0);
        // The colour calls cannot fail with 0, since that is black, a possible previous colour.
        EXPECT_EQ(SetBkColor(hdc, 0), CLR_INVALID);
        EXPECT_EQ(SetTextColor(hdc, 0), CLR_INVALID);
        EXPECT_EQ(SetMapMode(hdc, MM_TEXT), 0);
        EXPECT_EQ(SetStretchBltMode(hdc, COLORONCOLOR), 0);
        EXPECT_EQ(MoveTo(hdc, 1, 1), 0u);
        EXPECT_FALSE(LineTo(hdc, 1, 1));
        EXPECT_FALSE(plat::gdi::set_dc_clip(hdc, {}));
        EXPECT_FALSE(plat::gdi::delete_dc(hdc));
    }
}

TEST(GdiDc, DcCountReturnsToItsStart) {
    size_t before = plat::gdi::live_dcs();
    {
        // The inner block ends both DCs before the count is read again.
        TestDc one(1, 1);
        TestDc two(1, 1);
        EXPECT_EQ(plat::gdi::live_dcs(), before + 2);
    }
    EXPECT_EQ(plat::gdi::live_dcs(), before);
    // A refused creation must leave no DC counted.
    EXPECT_EQ(plat::gdi::create_dc(nullptr, {}, {}), nullptr);
    EXPECT_EQ(plat::gdi::live_dcs(), before);
}

TEST(GdiDc, MulDivRoundsToNearestWithHalvesAwayFromZero) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // Rounding goes by magnitude and the sign follows: 7 * 1 / -2 is -3.5 and gives -4. Failure is
    // -1, which a valid division can give too, as -1 * 1 / 1 would.
    const Case kCases[] = {
        {191, 3, 5, 115},                     // 114.6
        {191, 4, 5, 153},                     // 152.8
        {191, 1, 5, 38},                      // 38.2
        {165, 2, 5, 66},                      // exact
        {5, 1, 2, 3},                         // 2.5
        {-5, 1, 2, -3},                       // -2.5
        {5, -1, 2, -3},                       // -2.5
        {-5, -1, -2, -3},                     // -2.5
        {7, 1, -2, -4},                       // -3.5
        {1, 1, 3, 0},                         // 0.33
        {2, 1, 3, 1},                         // 0.67
        {7, 1, 0, -1},                        // divide by zero
        {0, 0, 0, -1},                        // divide by zero
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // the product needs 62 bits
        {INT_MAX, 2, 1, -1},                  // does not fit 32 bits
        {INT_MIN, 1, 1, INT_MIN},             // fits exactly
        {INT_MIN, -1, 1, -1},                 // one past INT_MAX
        {INT_MIN, 2, 4, INT_MIN / 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.number << " * " << c.numerator << " / " << c.denominator);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}

} // namespace
