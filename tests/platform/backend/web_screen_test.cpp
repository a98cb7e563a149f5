// The browser backend's screen, as the page is asked to draw it: the desktop's colour, the
// surfaces' presented pixels over it in z order, and only what a present changed.
#include "tests/platform/backend/fake_page.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

namespace {

using morvane::test::expect_art;
using morvane::test::fake_page;
using plat::Rect;
using plat::Surface;
using plat::SurfaceId;
using plat::web::WebBackend;

const morvane::test::Legend kDesktop = {{'d', plat::kDesktopColor}};

void present_all(WebBackend& page, SurfaceId id, Surface& pixels) {
    const Rect all = pixels.view().bounds();
    page.present(id, pixels.view(), {&all, 1});
}

// On a 6 x 3 viewport, a topmost red surface made first, and an ink one made after it that
// stays beneath.
struct TwoSurfaces {
    std::unique_ptr<WebBackend> page = morvane::test::open_page({6, 3});
    SurfaceId red = page->create_surface({0, 0, 3, 2}, {.visible = true, .topmost = true}, "");
    SurfaceId ink = page->create_surface({1, 1, 5, 3}, {}, "");
    Surface red_pixels{3, 2, 0xFF0000};
    Surface ink_pixels{4, 2, 0x000000};

    TwoSurfaces() {
        present_all(*page, red, red_pixels);
        present_all(*page, ink, ink_pixels);
    }
};

TEST(WebScreen, TheDesktopColourUntilASurfaceIsPresented) {
    auto page = morvane::test::open_page({6, 3});
    EXPECT_EQ(fake_page().shows, 1);
    EXPECT_EQ(fake_page().shown_size, (plat::Size{6, 3}));
    page->create_surface({1, 1, 5, 3}, {}, "");
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "dddddd"
                           "dddddd"
                           "dddddd",
                           kDesktop));
}

TEST(WebScreen, SurfacesAreComposedInZOrderTopmostAbove) {
    TwoSurfaces two;
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "rrr##d"
                           "d####d",
                           kDesktop));
    // Raised, the ink surface stays beneath the topmost one; no longer topmost, it is not.
    two.page->raise_surface(two.ink);
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "rrr##d"
                           "d####d",
                           kDesktop));
    two.page->set_topmost(two.red, false);
    two.page->raise_surface(two.ink);
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "r####d"
                           "d####d",
                           kDesktop));
}

TEST(WebScreen, HiddenMovedAndDestroyedSurfacesLeaveTheDesktop) {
    TwoSurfaces two;
    two.page->show_surface(two.red, false);
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "dddddd"
                           "d####d"
                           "d####d",
                           kDesktop));
    two.page->move_surface(two.ink, {2, 0, 6, 2});
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "dd####"
                           "dd####"
                           "dddddd",
                           kDesktop));
    two.page->show_surface(two.red, true);
    two.page->destroy_surface(two.ink);
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "rrrddd"
                           "dddddd",
                           kDesktop));
}

// Only the changed rectangles are taken from the client area (cut to it), and the page is
// told of each, in screen coordinates cut to the screen.
TEST(WebScreen, APresentTakesAndTellsOnlyItsChangedRectangles) {
    TwoSurfaces two;
    fake_page().changed.clear();
    Surface paper(4, 2, 0xFFFFFF);
    const Rect changed[] = {{1, 0, 3, 1}, {3, 1, 9, 9}};
    two.page->present(two.ink, paper.view(), changed);
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "rrr.#d"
                           "d###.d",
                           kDesktop));
    EXPECT_EQ(fake_page().changed, (std::vector<Rect>{{2, 1, 4, 2}, {4, 2, 5, 3}}));

    // A surface partly off the screen: what lies on it.
    const SurfaceId off = two.page->create_surface({4, 2, 8, 4}, {}, "");
    fake_page().changed.clear();
    present_all(*two.page, off, paper);
    EXPECT_EQ(fake_page().changed, (std::vector<Rect>{{4, 2, 6, 3}}));
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrddd"
                           "rrr.#d"
                           "d###..",
                           kDesktop));
}

TEST(WebScreen, ANewViewportIsShownAndComposedWhole) {
    TwoSurfaces two;
    fake_page().changed.clear();
    fake_page().viewport = {4, 2};
    fake_page().events.push_back(morvane::test::plain_event(plat::web::PageEventKind::Resize));
    // The layer is told, so that it moves its windows; the program is not.
    const std::vector<plat::InputEvent> input = morvane::test::take_input(*two.page);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].kind, plat::InputKind::ScreenChanged);
    EXPECT_EQ(input[0].screen_from, (plat::Size{6, 3}));
    EXPECT_EQ(input[0].screen_to, (plat::Size{4, 2}));
    EXPECT_EQ(two.page->screen_size(), (plat::Size{4, 2}));
    EXPECT_EQ(fake_page().shows, 2);
    EXPECT_EQ(fake_page().changed, (std::vector<Rect>{{0, 0, 4, 2}}));
    EXPECT_TRUE(expect_art(fake_page().screen().view(),
                           "rrrd"
                           "rrr#",
                           kDesktop));
}

// Where a tap types: every shown surface's fields in screen coordinates, the top surface's
// first, told again whenever they move.
TEST(WebScreen, TextFieldsInScreenCoordinatesTopFirst) {
    TwoSurfaces two;
    const Rect ink_field[] = {{0, 0, 2, 1}};
    const Rect red_field[] = {{1, 1, 2, 2}};
    two.page->set_text_fields(two.ink, ink_field);
    two.page->set_text_fields(two.red, red_field);
    EXPECT_EQ(fake_page().text_fields, (std::vector<Rect>{{1, 1, 2, 2}, {1, 1, 3, 2}}));
    two.page->move_surface(two.ink, {2, 0, 6, 2});
    EXPECT_EQ(fake_page().text_fields, (std::vector<Rect>{{1, 1, 2, 2}, {2, 0, 4, 1}}));
    two.page->show_surface(two.red, false);
    EXPECT_EQ(fake_page().text_fields, (std::vector<Rect>{{2, 0, 4, 1}}));
    two.page->destroy_surface(two.ink);
    EXPECT_TRUE(fake_page().text_fields.empty());
}

} // namespace
