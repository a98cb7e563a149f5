// What a DC reports as drawn (take_drawn): every pixel a call changes lies inside it, and for
// lines and fills it is hardly more than the changed pixels' box, so that one short segment
// presents a few pixels.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/gdi/gdi.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using morvane::test::TestDc;
using plat::Rect;

namespace {

constexpr int kW = 40, kH = 30;
// The DC's clip (surface coordinates) and its origin: logical (0, 0) lies at (3, 2).
constexpr Rect kClip{2, 2, 36, 26};
constexpr plat::Point kOrigin{3, 2};

// The box of the pixels that differ from white paper.
Rect changed_box(plat::PixelsView v) {
    Rect box;
    for (int y = 0; y < v.h; ++y) {
        for (int x = 0; x < v.w; ++x) {
            if (v.at(x, y) != 0xFFFFFF) {
                box = box.unite({x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

Rect grown(Rect r, int by) {
    return r.empty() ? r : Rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// tight: what is reported lies within one pixel of what changed (text reports its cell).
void expect_drawn_holds_changes(const std::function<void(HDC)>& draw, bool tight) {
    TestDc dc(kW, kH, kOrigin, kClip);
    EXPECT_TRUE(plat::gdi::take_drawn(dc.hdc).empty());
    draw(dc.hdc);
    const Rect drawn = plat::gdi::take_drawn(dc.hdc);
    const Rect changed = changed_box(dc.view());
    EXPECT_EQ(drawn.unite(changed), drawn) << "a changed pixel lies outside what is reported";
    EXPECT_EQ(drawn.intersect(kClip), drawn) << "reported outside the clip";
    if (tight) {
        EXPECT_EQ(grown(changed, 1).unite(drawn), grown(changed, 1)) << "reported far too much";
    }
    EXPECT_TRUE(plat::gdi::take_drawn(dc.hdc).empty()) << "taking starts again from nothing";
}

void segment(HDC hdc, int width, POINT from, POINT to) {
    HPEN pen = CreatePen(PS_SOLID, width, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, from.x, from.y);
    LineTo(hdc, to.x, to.y);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

TEST(GdiDrawn, LinesOfEveryWidthAndDirectionReportAboutTheirPixels) {
    const POINT centre{16, 12};
    std::vector<POINT> ends;
    for (int d = -7; d <= 7; ++d) {
        ends.push_back({centre.x + d, centre.y - 7});
        ends.push_back({centre.x + d, centre.y + 7});
        ends.push_back({centre.x - 7, centre.y + d});
        ends.push_back({centre.x + 7, centre.y + d});
    }
    ends.push_back(centre); // zero length: a wide pen's caps, a thin pen nothing
    for (int width = 1; width <= 9; ++width) {
        for (POINT end : ends) {
            SCOPED_TRACE(testing::Message()
                         << "width " << width << " to " << end.x << "," << end.y);
            expect_drawn_holds_changes([&](HDC hdc) { segment(hdc, width, centre, end); },
                                       !(width == 1 && end.x == centre.x && end.y == centre.y));
        }
    }
}

TEST(GdiDrawn, EachKindOfDrawingReportsWhatItChanged) {
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
        bool tight;
    };
    const BITMAPINFOHEADER header{40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE bits[] = {0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0};
    const Case kCases[] = {
        {"a fill cut by the clip",
         [](HDC hdc) {
             plat::gdi::fill_solid(hdc, {-5, 20, 8, 40}, RGB(0, 0, 255));
         },
         true},
        {"a segment beyond the clip",
         [](HDC hdc) {
             segment(hdc, 2, {-10, 5}, {50, 5});
         },
         true},
        {"a picture copied half outside",
         [&](HDC hdc) {
             StretchDIBits(hdc, 28, 18, 10, 10, 0, 0, 2, 2, bits,
                           reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
         },
         true},
        {"opaque text",
         [](HDC hdc) {
             SetBkColor(hdc, RGB(0, 0, 255));
             TextOut(hdc, 2, 3, "Ag", 2);
         },
         true},
        {"transparent text",
         [](HDC hdc) {
             SetBkMode(hdc, TRANSPARENT);
             TextOut(hdc, 2, 3, "Ag", 2);
         },
         false},
        {"text cut by DrawText's rectangle",
         [](HDC hdc) {
             SetBkColor(hdc, RGB(0, 0, 255));
             RECT r{0, 0, 9, 6};
             DrawText(hdc, "Wait", 4, &r, DT_SINGLELINE);
         },
         true},
        {"the null pen",
         [](HDC hdc) {
             SelectObject(hdc, GetStockObject(NULL_PEN));
             MoveTo(hdc, 1, 1);
             LineTo(hdc, 20, 20);
         },
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        expect_drawn_holds_changes(c.draw, c.tight);
    }
}

} // namespace
