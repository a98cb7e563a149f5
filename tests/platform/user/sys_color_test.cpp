// tests/platform/user/sys_color_test.cpp: the colour scheme, as a class background erases with
// it; the controls' and the message box's pictures pin the colours they draw with.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using SysColor = UserTest;

TEST_F(SysColor, AClassBackgroundIsItsSystemColourAndOtherIndicesAreNone) {
    struct Case {
        int index;
        COLORREF color;
    };
    const Case kCases[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {-1, 0},
        {COLOR_BTNHIGHLIGHT + 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.color);
    }
    // The scheme's first and last colours as class backgrounds: the erase fills with them.
    for (int index : {COLOR_SCROLLBAR, COLOR_BTNHIGHLIGHT}) {
        SCOPED_TRACE(index);
        const std::string name = "Scheme" + std::to_string(index);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(index + 1));
        wc.lpszClassName = name.c_str();
        ASSERT_TRUE(RegisterClass(&wc));
        HWND w = popup({0, 0, 4, 4}, WS_VISIBLE, name.c_str());
        plat::user::dispatch_pending();
        EXPECT_EQ(presented(w).at(1, 1), plat::gdi::to_pixel(GetSysColor(index)));
    }
}

} // namespace
} // namespace morvane::test
