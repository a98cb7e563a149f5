// tests/platform/user/paint_test.cpp: update regions, BeginPaint's clip and erase, GetDC, and
// repainting after the desktop uncovers a window.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using Paint = UserTest;
using P = std::pair<HWND, UINT>;

// Takes windows from an invalidated region to finished pixels. Typically a test makes windows,
// uses up or drops the region they start with, causes a change, and lets the loop turn what is
// pending into WM_PAINT. The message log then tells who was painted and in what order, while the
// framebuffer or the host's copy shows what was inked. Clearing the log after the first dispatch
// keeps the first paints out of the comparison.
TEST_F(Paint, BeginPaintClipsToTheUpdateRegion) {
    HWND w = popup({0, 0, 6, 3});
    // A new window starts with an update region of its own; left in place, it would widen rcPaint
    // beyond the two rectangles below.
    ValidateRect(w, nullptr);
    RECT painted{};
    on[WM_PAINT] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        painted = ps.rcPaint;
        // Inks the whole client area on purpose, so that only BeginPaint's clip can keep the
        // border blank. The union of {1,1,3,2} and {4,1,5,3} is {1,1,5,3}, so even the pixel at
        // (3, 1), in neither rectangle, turns black.
        ink(hdc, {0, 0, 6, 3}, RGB(0, 0, 0));
        EndPaint(hwnd, &ps);
        return 0;
    };
    RECT r{1, 1, 3, 2};
    RECT s{4, 1, 5, 3};
    InvalidateRect(w, &r, FALSE);
    InvalidateRect(w, &s, FALSE); // one bounding rectangle holds both
    plat::user::dispatch_pending();
    EXPECT_EQ(painted.left, 1);
    EXPECT_EQ(painted.right, 5);
    EXPECT_TRUE(expect_art(plat::user::framebuffer_of(w)->view(), "......"
                                                                  ".####."
                                                                  ".####."));
    EXPECT_EQ(count(w, WM_PAINT), 1u) << "BeginPaint validated";
}

TEST_F(Paint, EraseUsesTheClassBrushOnlyWhenAskedAndWhenThereIsOne) {
    struct Case {
        const char* name;
        const char* cls;
        BOOL erase;
        const char* art;
    };
    const Case kCases[] = {
        {"brush, erase", kInkProbe, TRUE,
         "...."
         ".##."},
        {"brush, no erase", kInkProbe, FALSE,
         "...."
         "...."},
        {"no brush: never erased", kProbe, TRUE,
         "...."
         "...."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND w = popup({0, 0, 4, 2}, WS_VISIBLE, c.cls);
        // Without this, the first paint's region would join the case's own and the picture would
        // no longer depend on c.erase alone. Only pixels (1, 1) and (2, 1) are invalidated
        // afterwards.
        ValidateRect(w, nullptr);
        RECT r{1, 1, 3, 2};
        InvalidateRect(w, &r, c.erase);
        plat::user::dispatch_pending();
        EXPECT_TRUE(expect_art(plat::user::framebuffer_of(w)->view(), c.art));
        DestroyWindow(w);
    }
}

TEST_F(Paint, InvalidatingAParentInvalidatesTheChildrenItOverlaps) {
    HWND top = popup({0, 0, 20, 20});
    HWND under = child(top, 1, {2, 2, 6, 6});
    HWND away = child(top, 2, {12, 12, 16, 16});
    plat::user::dispatch_pending();
    log.clear();
    RECT r{0, 0, 8, 8};
    // In the parent's coordinates the rectangle ends at 8: it covers `under`, which ends at 6, and
    // misses `away`, which starts at 12.
    InvalidateRect(top, &r, TRUE);
    plat::user::dispatch_pending();
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{top, WM_PAINT}, {under, WM_PAINT}}));
    EXPECT_EQ(count(away, WM_PAINT), 0u);
}

TEST_F(Paint, UpdateWindowPaintsBeforeItReturns) {
    HWND top = popup({0, 0, 8, 8});
    HWND kid = child(top, 1, {0, 0, 4, 4});
    plat::user::dispatch_pending();
    EXPECT_TRUE(UpdateWindow(kid)) << "nothing to paint is no failure";
    InvalidateRect(kid, nullptr, TRUE);
    log.clear();
    // No dispatch follows, so the WM_PAINT in the log can only have been delivered inside this
    // call.
    UpdateWindow(kid);
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{kid, WM_PAINT}}));
    InvalidateRect(top, nullptr, TRUE);
    log.clear();
    // Invalidating the parent has also marked the child, and updating the parent paints both,
    // parent first.
    UpdateWindow(top);
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{top, WM_PAINT}, {kid, WM_PAINT}}));
}

TEST_F(Paint, GetDcDrawsInTheChildsRectangleAndReleaseDcGivesItBack) {
    HWND top = popup({0, 0, 6, 3});
    HWND kid = child(top, 1, {1, 1, 4, 2});
    plat::user::dispatch_pending();
    size_t before = plat::gdi::live_dcs();
    HDC hdc = GetDC(kid);
    ASSERT_TRUE(hdc);
    EXPECT_EQ(plat::gdi::live_dcs(), before + 1);
    // The rectangle is in the child's coordinates and far exceeds it. The child is 3 by 1 at (1,
    // 1) in its parent, so just three pixels of row 1 may change.
    ink(hdc, {-5, -5, 50, 50}, RGB(0, 0, 0)); // clipped to the child
    // A refused release must leave the DC alive: the next line still succeeds with it, and only
    // the attempt after that finds nothing to give back.
    EXPECT_EQ(ReleaseDC(top, hdc), 0) << "not the window it came from";
    EXPECT_EQ(ReleaseDC(kid, hdc), 1);
    EXPECT_EQ(ReleaseDC(kid, hdc), 0);
    EXPECT_EQ(plat::gdi::live_dcs(), before);
    plat::user::dispatch_pending();
    plat::Surface shown = presented(top);
    EXPECT_TRUE(expect_art(shown.view(), "......"
                                         ".###.."
                                         "......"));
}

TEST_F(Paint, ADcLeftOpenIsFreedWithItsWindow) {
    HWND w = popup({0, 0, 4, 4});
    // Counted once the window exists, so getting back to this number means DestroyWindow freed the
    // DC that is never released here.
    size_t before = plat::gdi::live_dcs();
    ASSERT_TRUE(GetDC(w));
    DestroyWindow(w);
    EXPECT_EQ(plat::gdi::live_dcs(), before);
}

TEST_F(Paint, ExposeRepaintsTheWindowAndThenItsChildrenOnTop) {
    HWND top = popup({10, 10, 16, 13});
    HWND kid = child(top, 1, {1, 1, 4, 2});
    plat::user::dispatch_pending();
    // Whatever each paint inks, the parent first: its ink lies under the child's.
    on[WM_PAINT] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        // paint_with returns a handler, which is called at once; the colour tells parent from
        // child in the picture.
        return paint_with(hwnd == top ? RGB(0, 0, 0) : RGB(255, 0, 0))(hwnd, 0, 0);
    };
    log.clear();
    // The expose reaches USER as host input, so the loop has to run before anything is repainted.
    hb().expose(plat::user::surface_of(top));
    hb().advance_by(1000);
    plat::user::run_until(1000);
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{top, WM_PAINT}, {kid, WM_PAINT}}));
    plat::Surface shown = presented(top);
    EXPECT_TRUE(expect_art(shown.view(), "######"
                                         "#rrr##"
                                         "######"));
}

TEST_F(Paint, AHiddenChildIsNotPaintedAndUncoversItsParent) {
    HWND top = popup({0, 0, 8, 8});
    HWND kid = child(top, 1, {0, 0, 4, 4}, 0);
    plat::user::dispatch_pending();
    EXPECT_EQ(count(kid, WM_PAINT), 0u);
    // ShowWindow returns whether the window was visible before: FALSE here, TRUE when it is hidden
    // below.
    EXPECT_FALSE(ShowWindow(kid, SW_SHOWNORMAL));
    plat::user::dispatch_pending();
    EXPECT_EQ(count(kid, WM_PAINT), 1u);
    log.clear();
    EXPECT_TRUE(ShowWindow(kid, SW_HIDE));
    plat::user::dispatch_pending();
    // Hiding gives the area to the parent to repaint; the child, though just painted, gets
    // nothing.
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{top, WM_PAINT}}));
}

TEST_F(Paint, ValidateRectTakesAwayWholeBands) {
    HWND w = popup({0, 0, 10, 10});
    ValidateRect(w, nullptr);
    RECT r{0, 0, 10, 10};
    RECT band{0, 0, 10, 4};
    InvalidateRect(w, &r, FALSE);
    // The band spans the full width, so what remains of {0,0,10,10} is again a single rectangle,
    // {0,4,10,10}.
    ValidateRect(w, &band);
    RECT got{};
    on[WM_PAINT] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        got = ps.rcPaint;
        EndPaint(hwnd, &ps);
        return 0;
    };
    plat::user::dispatch_pending();
    EXPECT_EQ(got.top, 4);
    EXPECT_EQ(got.bottom, 10);
}

} // namespace
} // namespace morvane::test
