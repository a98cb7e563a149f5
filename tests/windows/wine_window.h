// tests/windows/wine_window.h: Morvane's window as seen from the X server, for the programs that
// drive morvane.exe under Wine (the test morvane_wine and the benchmark wine_curve).
//
// Wine shows a Windows program's top-level windows as X windows, so the X11 driver's finding,
// clicking, typing and pixel reading serve as they do for the desktop program.
#pragma once

#include "tests/support/x11_driver.h"

#include <cstdint>
#include <vector>

namespace morvane::test::wine {

using namespace morvane::test::x11;

constexpr int kWidth = 622, kHeight = 321;
// The graph panel in client coordinates, and the column where the curve's last point lies.
constexpr int kPanelLeft = 336, kPanelTop = 50, kPanelWidth = 256, kPanelHeight = 220;
constexpr int kLastColumn = 227; // panel coordinates
constexpr uint32_t kCurveRed = 0xFF0000;
// Client coordinates of the controls.
constexpr int kEditX = 151, kEditY = 182;
constexpr int kPlotX = 101, kPlotY = 250;
constexpr int kCloseX = 211, kCloseY = 250;

inline void click_client(Display* d, const XTest& x, const XWindowAttributes& a, int cx, int cy) {
    click(d, x, a.x + cx, a.y + cy);
}

// Viewable top-level windows of the size, now.
inline int count_windows(Display* d, int w, int h) {
    Window root_ret, parent;
    Window* children = nullptr;
    unsigned count = 0;
    int found = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        found += XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                 a.width == w && a.height == h;
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Whether the panel column holds curve red: one column read from the server, cheap enough to
// poll every millisecond or two.
inline bool column_red(Display* d, Window w, int panel_x) {
    XImage* image =
        XGetImage(d, w, kPanelLeft + panel_x, kPanelTop, 1, kPanelHeight, AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    bool red = false;
    for (int y = 0; y < kPanelHeight && !red; ++y) {
        red = (XGetPixel(image, 0, y) & 0xFFFFFF) == kCurveRed;
    }
    XDestroyImage(image);
    return red;
}

// The rightmost panel column holding curve red; -1 for none.
inline int rightmost_red(Display* d, Window w) {
    XImage* image =
        XGetImage(d, w, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, AllPlanes, ZPixmap);
    if (!image) {
        return -1;
    }
    int found = -1;
    for (int x = kPanelWidth - 1; x >= 0 && found < 0; --x) {
        for (int y = 0; y < kPanelHeight && found < 0; ++y) {
            found = (XGetPixel(image, x, y) & 0xFFFFFF) == kCurveRed ? x : -1;
        }
    }
    XDestroyImage(image);
    return found;
}

} // namespace morvane::test::wine
