// Presenting: only what changed goes to the host (the update region painted, what a DC's
// drawing touched), all of it when the host lost its pixels, and the host's copy is always
// the framebuffer.
#include "tests/platform/user/user_fixture.h"

#include <functional>
#include <span>
#include <string>

namespace morvane::test {
namespace {

using plat::Rect;

// A segment in the DC's logical coordinates with a 1-pixel pen.
void segment(HDC hdc, POINT from, POINT to) {
    MoveTo(hdc, from.x, from.y);
    LineTo(hdc, to.x, to.y);
}

class Presents : public UserTest {
protected:
    // Pixel by pixel: the host shows exactly the framebuffer.
    void expect_host_shows_framebuffer(HWND top) {
        std::shared_ptr<plat::Surface> fb = plat::user::framebuffer_of(top);
        plat::Surface shown = presented(top);
        ASSERT_EQ(shown.width(), fb->width());
        ASSERT_EQ(shown.height(), fb->height());
        for (int y = 0; y < fb->height(); ++y) {
            for (int x = 0; x < fb->width(); ++x) {
                ASSERT_EQ(shown.at(x, y), fb->at(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
    std::vector<Rect> last_rects(HWND top) {
        return hb().last_presented_rects(plat::user::surface_of(top));
    }
};

TEST_F(Presents, OnlyWhatChangedIsPresentedAndAllOfItWhenTheHostLostIt) {
    HWND top = popup({0, 0, 20, 12});
    HWND kid = child(top, 1, {4, 3, 14, 9}); // its client (0, 0) at framebuffer (4, 3)
    on[WM_PAINT] = paint_with(RGB(0, 0, 0));
    plat::user::dispatch_pending();
    EXPECT_EQ(last_rects(top), (std::vector<Rect>{{0, 0, 20, 12}})) << "the first present";
    expect_host_shows_framebuffer(top);

    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Rect> presented; // empty: no present at all
    };
    auto draw_in_kid = [&](POINT from, POINT to) {
        return [=] {
            HDC hdc = GetDC(kid);
            SelectObject(hdc, GetStockObject(WHITE_PEN));
            segment(hdc, from, to);
            ReleaseDC(kid, hdc);
        };
    };
    const Case kCases[] = {
        {"a segment: its box, end point included", draw_in_kid({1, 1}, {4, 1}), {{5, 4, 9, 5}}},
        {"a segment cut by the child's clip", draw_in_kid({-3, 2}, {2, 2}), {{4, 5, 7, 6}}},
        {"a DC that drew nothing", [&] { ReleaseDC(kid, GetDC(kid)); }, {}},
        {"an update region, with the child part of it",
         [&] {
             RECT r{2, 2, 5, 5};
             InvalidateRect(top, &r, FALSE);
         },
         {{2, 2, 5, 5}}},
        {"two changes far apart stay apart",
         [&] {
             draw_in_kid({0, 0}, {1, 0})();
             RECT r{18, 10, 20, 12};
             InvalidateRect(top, &r, FALSE);
         },
         {{4, 3, 6, 4}, {18, 10, 20, 12}}},
        {"uncovered by the desktop",
         [&] {
             hb().expose(plat::user::surface_of(top));
             hb().advance_by(1000);
             plat::user::run_until(hb().now_us() + 1000);
         },
         {{0, 0, 20, 12}}},
        {"hidden and shown again",
         [&] {
             ShowWindow(top, SW_HIDE);
             ShowWindow(top, SW_SHOWNORMAL);
         },
         {{0, 0, 20, 12}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const uint64_t presents = hb().presents();
        c.act();
        plat::user::dispatch_pending();
        EXPECT_EQ(hb().presents() - presents, c.presented.empty() ? 0u : 1u);
        if (!c.presented.empty()) {
            EXPECT_EQ(last_rects(top), c.presented);
        }
        expect_host_shows_framebuffer(top);
    }
}

// A window whose first paint leaves most of it untouched still shows all of it, and what a DC
// kept past an idle moment drew is presented then.
TEST_F(Presents, TheFirstPresentIsWholeAndAKeptDcIsPresentedWhenIdle) {
    on[WM_PAINT] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        ValidateRect(hwnd, nullptr);
        HDC hdc = GetDC(hwnd);
        segment(hdc, {1, 1}, {3, 1});
        ReleaseDC(hwnd, hdc);
        return 0;
    };
    HWND top = popup({5, 5, 13, 9});
    plat::user::dispatch_pending();
    EXPECT_EQ(last_rects(top), (std::vector<Rect>{{0, 0, 8, 4}}));
    EXPECT_TRUE(expect_art(presented(top).view(), "........"
                                                  ".##....."
                                                  "........"
                                                  "........"));
    HDC kept = GetDC(top);
    segment(kept, {5, 2}, {5, 5}); // cut by the window's bottom edge
    plat::user::dispatch_pending();
    EXPECT_EQ(last_rects(top), (std::vector<Rect>{{5, 2, 6, 4}}));
    expect_host_shows_framebuffer(top);
    ReleaseDC(top, kept);
    const uint64_t presents = hb().presents();
    plat::user::dispatch_pending();
    EXPECT_EQ(hb().presents(), presents) << "nothing more was drawn";
}

// With a frame interval of 16 ms, a 6 ms animation presents every third tick, on the tick's own
// wake; the last change, with no tick after it, gets a wake of its own.
TEST_F(Presents, PresentsKeepTheFrameIntervalAndRideOnTheTimersWakes) {
    hb().set_frame_interval(16'000);
    HWND top = popup({0, 0, 40, 2});
    plat::user::dispatch_pending(); // the first present, at once
    constexpr int kTicks = 31;
    std::vector<uint64_t> presents_at_tick;
    on[WM_TIMER] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        presents_at_tick.push_back(hb().presents());
        HDC hdc = GetDC(hwnd);
        const int x = static_cast<int>(presents_at_tick.size());
        segment(hdc, {x, 1}, {x + 1, 1});
        ReleaseDC(hwnd, hdc);
        if (presents_at_tick.size() == kTicks) {
            KillTimer(hwnd, 1);
        }
        return 0;
    };
    const uint64_t presents = hb().presents();
    const uint64_t waits = hb().waits();
    SetTimer(top, 1, 6, nullptr);
    plat::user::run_until(hb().now_us() + 300'000);
    ASSERT_EQ(presents_at_tick.size(), static_cast<size_t>(kTicks));
    // Ticks 3, 6, ..., 30 present, then the one after the last tick.
    EXPECT_EQ(hb().presents() - presents, static_cast<uint64_t>(kTicks / 3 + 1));
    for (int tick = 1; tick < kTicks; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(presents_at_tick[tick] - presents, static_cast<uint64_t>(tick / 3));
    }
    // One wait a tick, one for the last present, one to the end of the run.
    EXPECT_EQ(hb().waits() - waits, static_cast<uint64_t>(kTicks + 2));
    expect_host_shows_framebuffer(top);
}

// The host learns where the shown, enabled edit boxes are (surface coordinates, cut to what
// shows), and again only when that changes.
TEST_F(Presents, TellTheHostWhereTheEditBoxesAre) {
    HWND top = popup({10, 10, 60, 40});
    HWND box = child(top, 1, {2, 2, 12, 8}, WS_VISIBLE, "edit");
    HWND panel = child(top, 2, {20, 10, 40, 20});
    child(panel, 3, {15, 5, 30, 9}, WS_VISIBLE, "edit"); // cut by the panel at x = 20
    HWND hidden = child(top, 4, {2, 12, 12, 18}, 0, "edit");
    HWND disabled = child(top, 5, {2, 20, 12, 26}, WS_VISIBLE | WS_DISABLED, "edit");
    child(top, 6, {30, 22, 40, 28}, WS_VISIBLE, "button");
    const plat::SurfaceId surface = plat::user::surface_of(top);
    auto fields_after = [&](const std::function<void()>& act) {
        act();
        plat::user::dispatch_pending();
        return hb().text_fields_of(surface);
    };
    EXPECT_EQ(fields_after([] {}), (std::vector<Rect>{{2, 2, 12, 8}, {35, 15, 40, 19}}));
    EXPECT_EQ(fields_after([&] {
                  ShowWindow(hidden, SW_SHOWNORMAL);
                  EnableWindow(disabled, TRUE);
                  ShowWindow(box, SW_HIDE);
              }),
              (std::vector<Rect>{{35, 15, 40, 19}, {2, 12, 12, 18}, {2, 20, 12, 26}}));
    EXPECT_EQ(fields_after([&] { ShowWindow(panel, SW_HIDE); }),
              (std::vector<Rect>{{2, 12, 12, 18}, {2, 20, 12, 26}}));
    // A window that takes no input has nowhere to type, also when nothing is painted anew.
    EXPECT_EQ(fields_after([&] { EnableWindow(top, FALSE); }), std::vector<Rect>{});
    EXPECT_EQ(fields_after([&] { EnableWindow(top, TRUE); }),
              (std::vector<Rect>{{2, 12, 12, 18}, {2, 20, 12, 26}}));
}

// A host that offers no text fields is never told of any, nor does USER look for them.
TEST_F(Presents, AHostWithoutTextFieldsIsNotTold) {
    struct NoFields : plat::HeadlessBackend {
        plat::TextFields* text_fields() override { return nullptr; }
        void set_text_fields(plat::SurfaceId, std::span<const Rect>) override { ++told; }
        int told = 0;
    };
    auto backend = std::make_unique<NoFields>(); // before any window: nothing to reset
    NoFields& host = *backend;
    plat::set_backend(std::move(backend));
    HWND top = popup({0, 0, 40, 20});
    child(top, 1, {2, 2, 12, 8}, WS_VISIBLE, "edit");
    plat::user::dispatch_pending();
    EXPECT_NE(host.presents(), 0u);
    EXPECT_EQ(host.told, 0);
}

} // namespace
} // namespace morvane::test
