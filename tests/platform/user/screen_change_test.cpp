// tests/platform/user/screen_change_test.cpp: when the host's screen changes size, USER keeps
// the top-level windows on it: the centred stay centred, the rest are moved inside where they
// fit, and the program is told nothing.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using plat::Rect;
using plat::Size;
class ScreenChange : public UserTest { // a 640 x 480 screen
protected:
    // Runs the loop over what is scripted so far.
    void deliver() {
        hb().advance_by(1000);
        plat::user::run_until(hb().now_us() + 1000);
    }
};

struct FitCase {
    const char* name;
    Rect before; // on 640 x 480
    Size screen;
    Rect after;
};

const FitCase kFits[] = {
    // The program's own halving: 640 / 2 - 310, 480 / 2 - 156.
    {"a window centred as the program centres it stays so, taller and too narrow for it: its "
     "left edge on the screen's",
     {10, 84, 632, 405},
     {390, 844},
     {0, 266, 622, 587}},
    {"and turned", {10, 84, 632, 405}, {844, 390}, {112, 39, 734, 360}},
    {"and larger", {10, 84, 632, 405}, {1170, 2532}, {275, 1110, 897, 1431}},
    {"a window centred as a message box is stays centred",
     {269, 214, 370, 265},
     {801, 601},
     {349, 274, 450, 325}},
    {"centred on one axis only: that one follows, the other stays",
     {0, 215, 100, 265},
     {1000, 800},
     {0, 375, 100, 425}},
    {"an off-centre window that still fits stays put",
     {10, 10, 110, 60},
     {320, 240},
     {10, 10, 110, 60}},
    {"an off-centre window is moved just inside",
     {500, 400, 600, 450},
     {320, 240},
     {220, 190, 320, 240}},
    {"one partly outside already is moved inside",
     {-30, 450, 70, 500},
     {640, 480},
     {0, 430, 100, 480}},
    {"a window larger than the screen keeps its top left corner on it",
     {-20, 300, 380, 600},
     {320, 240},
     {0, 0, 400, 300}},
    {"even a centred one", {-80, -60, 720, 540}, {320, 240}, {0, 0, 800, 600}},
};

TEST_F(ScreenChange, TopLevelWindowsAreKeptOnTheScreenAndTheProgramIsToldNothing) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        hb().resize_screen({640, 480});
        deliver();
        HWND hwnd = popup(c.before);
        HWND kid = child(hwnd, 1, {2, 2, 8, 8});
        plat::user::dispatch_pending();
        log.clear();

        hb().resize_screen(c.screen);
        deliver();
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.screen.w);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.screen.h);
        RECT r{};
        ASSERT_TRUE(GetWindowRect(hwnd, &r));
        EXPECT_EQ((Rect{r.left, r.top, r.right, r.bottom}), c.after);
        EXPECT_EQ(hb().frame_of(plat::user::surface_of(hwnd)), c.after);
        ASSERT_TRUE(GetWindowRect(kid, &r));
        EXPECT_EQ((Rect{r.left, r.top, r.right, r.bottom}),
                  (Rect{c.after.left + 2, c.after.top + 2, c.after.left + 8, c.after.top + 8}));
        EXPECT_TRUE(log.empty()) << log.size() << " messages, the first " << log[0].message;
        DestroyWindow(hwnd);
    }
}

// A click lands where the window now is, and every window of several is kept on the screen.
TEST_F(ScreenChange, ClicksFindTheWindowsWhereTheyWereMoved) {
    HWND centred = popup({270, 215, 370, 265});
    HWND corner = popup({600, 460, 640, 480});
    plat::user::dispatch_pending();
    hb().resize_screen({320, 240});
    hb().click({110 + 5, 95 + 5});
    hb().click({280 + 5, 220 + 5});
    deliver();
    EXPECT_EQ(count(centred, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(count(corner, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(unsupported_since_setup(), 0u);
}

} // namespace
} // namespace morvane::test
