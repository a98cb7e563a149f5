// The "static" class: the white graph panel.
#include "tests/platform/controls/controls_fixture.h"
#include "tests/support/pixels.h"

namespace plat::controls::test {
namespace {

using morvane::test::expect_art;

// Each test makes an 8x5 parent with one static child and checks the returned handle, the painted
// pixels or the count of unsupported calls. The art shows the parent's border as '#' and the
// child's rectangle {1, 1, 7, 4} as '.'. Where a repaint is tested, the panel is first filled with
// red, so white can only come back through the panel's own painting.
const char* const kPanelOnParent = "########"
                                   "#......#"
                                   "#......#"
                                   "#......#"
                                   "########";

TEST_F(ControlsTest, WhiteRectPaintsItsClientAreaWhiteAndNothingElse) {
    make_parent(8, 5);
    HWND panel = make_child("static", "", SS_WHITERECT, {1, 1, 7, 4}, 1002);
    ASSERT_NE(panel, nullptr);
    pump();
    EXPECT_TRUE(expect_art(pixels({0, 0, 8, 5}), kPanelOnParent));
    EXPECT_FALSE(unsupported_since_setup());
}

TEST_F(ControlsTest, WhiteRectWipesADrawingWhenInvalidatedAndUpdated) {
    make_parent(8, 5);
    HWND panel = make_child("static", "", SS_WHITERECT, {1, 1, 7, 4}, 1002);
    pump();
    HDC hdc = GetDC(panel);
    // The DC counts from the panel's corner: 7 - 1 by 4 - 1 gives 6x3, so the fill covers the
    // whole panel.
    fill_rect(hdc, {0, 0, 6, 3}, RGB(255, 0, 0));
    ReleaseDC(panel, hdc);
    ASSERT_TRUE(expect_art(pixels({1, 1, 7, 4}), "rrrrrr"
                                                 "rrrrrr"
                                                 "rrrrrr"));
    for (BOOL erase : {TRUE, FALSE}) {
        SCOPED_TRACE(erase ? "erase" : "no erase");
        InvalidateRect(panel, nullptr, erase);
        UpdateWindow(panel);
        EXPECT_TRUE(expect_art(pixels({0, 0, 8, 5}), kPanelOnParent));
    }
}

TEST_F(ControlsTest, WhiteRectAnswersEraseBackgroundByPaintingWhite) {
    make_parent(8, 5);
    HWND panel = make_child("static", "", SS_WHITERECT, {1, 1, 7, 4}, 1002);
    pump();
    HDC hdc = GetDC(panel);
    fill_rect(hdc, {0, 0, 6, 3}, RGB(255, 0, 0));
    // No pump() or UpdateWindow follows, so the white must come from this message, drawn through
    // the DC in wParam.
    EXPECT_EQ(SendMessage(panel, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 1);
    ReleaseDC(panel, hdc);
    EXPECT_TRUE(expect_art(pixels({0, 0, 8, 5}), kPanelOnParent));
}

TEST_F(ControlsTest, TextStaticsAreNotOffered) {
    make_parent(8, 5);
    EXPECT_EQ(make_child("static", "Label", 0, {1, 1, 7, 4}, 5), nullptr);
    // A null handle is not enough; the refusal must also be counted as unsupported.
    EXPECT_TRUE(unsupported_since_setup());
}

} // namespace
} // namespace plat::controls::test
