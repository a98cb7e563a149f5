// tests/platform/gdi/text_observer_test.cpp: what a DC's text observer is told of TextOut and
// DrawText: the text as shown, where the call laid it out, and its lines' cells, in logical
// coordinates, also when the clip leaves nothing to paint.
#include "tests/platform/gdi/gdi_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvane::test {
namespace {

struct Told {
    std::string text;
    plat::Rect layout, ink;
    friend bool operator==(const Told&, const Told&) = default;
};

std::vector<Told> g_told;

void observe(uintptr_t context, const plat::gdi::TextNote& note) {
    EXPECT_EQ(context, 42u);
    g_told.push_back({std::string(note.text), note.layout, note.ink});
}

TEST(TextObserver, IsToldEachCallsTextAndItsRectangles) {
    TestDc dc(200, 100, {5, 5}, {0, 0, 1, 1}); // a clip that paints nothing
    const DWORD ab = GetTextExtent(dc.hdc, "ab", 2);
    const int w = LOWORD(ab);
    const int h = HIWORD(ab);
    const struct {
        const char* name;
        std::function<void()> draw;
        Told told;
    } cases[] = {
        {"TextOut",
         [&] { TextOut(dc.hdc, 10, 20, "ab", 2); },
         {"ab", {10, 20, 10 + w, 20 + h}, {10, 20, 10 + w, 20 + h}}},
        {"DrawText, its prefix shown as drawn",
         [&] {
             RECT r{0, 0, 100, 40};
             DrawText(dc.hdc, "&ab", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
         },
         {"ab", {0, 0, 100, 40}, {100 - w, 40 - h, 100, 40}}},
        {"DrawText, its lines' cells clipped to its rectangle",
         [&] {
             RECT r{0, 0, 100, h / 2};
             DrawText(dc.hdc, "ab", -1, &r, 0);
         },
         {"ab", {0, 0, 100, h / 2}, {0, 0, w, h / 2}}},
    };
    ASSERT_TRUE(plat::gdi::observe_text(dc.hdc, observe, 42));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_told.clear();
        c.draw();
        EXPECT_EQ(g_told, (std::vector<Told>{c.told}));
    }
    // Without an observer nobody is told.
    ASSERT_TRUE(plat::gdi::observe_text(dc.hdc, nullptr, 0));
    g_told.clear();
    TextOut(dc.hdc, 0, 0, "ab", 2);
    EXPECT_TRUE(g_told.empty());
    EXPECT_FALSE(plat::gdi::observe_text(nullptr, observe, 42));
}

} // namespace
} // namespace morvane::test
