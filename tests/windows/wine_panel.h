// tests/windows/wine_panel.h: the graph panel of morvane.exe under Wine against the desktop
// program's, for the drivers of tests/windows/.
#pragma once

#include "platform/gdi/png.h"
#include "tests/windows/wine_window.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace morvane::test::wine {

// Where Wine's fonts and ours may differ, in panel coordinates: the y and the x title.
inline constexpr plat::Rect kTitles[] = {{0, 50, 14, 110}, {180, 204, 232, 220}};

inline bool in_titles(int x, int y) {
    for (const plat::Rect& r : kTitles) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

// The panels agree outside the titles; else the count and the first differing pixel are printed.
inline bool same_panel(const std::vector<uint32_t>& window, const plat::png::Image& desktop) {
    if (window.size() != static_cast<size_t>(kWidth) * kHeight || desktop.w != kWidth ||
        desktop.h != kHeight) {
        return false;
    }
    int differing = 0;
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            const size_t at = static_cast<size_t>(kPanelTop + y) * kWidth + kPanelLeft + x;
            if (in_titles(x, y) || window[at] == desktop.px[at]) {
                continue;
            }
            if (differing++ == 0) {
                std::printf("  first difference at panel (%d, %d): Wine 0x%06X, desktop 0x%06X\n",
                            x, y, window[at], desktop.px[at]);
            }
        }
    }
    if (differing > 0) {
        std::printf("  %d panel pixels differ\n", differing);
    }
    return differing == 0;
}

} // namespace morvane::test::wine
