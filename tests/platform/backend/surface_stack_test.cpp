// The surfaces the headless backend and the page keep themselves: what the page asks of them
// beyond what the headless tests see (an area composed alone, the bands, the text fields).
#include "platform/backend/surface_stack.h"

#include "tests/support/pixels.h"

#include <gtest/gtest.h>

namespace {

using plat::Rect;
using plat::SurfaceId;
using plat::SurfaceStack;

// Builds small SurfaceStack objects and checks how they compose, order, hit-test and list their
// surfaces. Each surface is known by the id add returns, and the later calls take that id.
// Presented pixels are copied per surface and reach a target only when compose is called.
void present_all(SurfaceStack& stack, SurfaceId id, plat::Surface& pixels) {
    const Rect all = pixels.view().bounds();
    ASSERT_TRUE(stack.present(id, pixels.view(), {&all, 1}));
}

TEST(SurfaceStack, ComposesOnlyTheAreaAsked) {
    SurfaceStack stack(0x0000FF);
    SurfaceId low = stack.add({0, 0, 4, 2}, {});
    SurfaceId high = stack.add({2, 1, 6, 3}, {});
    plat::Surface ink(4, 2, 0x000000);
    present_all(stack, low, ink);
    const Rect part[] = {{0, 0, 1, 1}}; // the rest of it never presented: the fill given
    ASSERT_TRUE(stack.present(high, ink.view(), part));

    plat::Surface screen(6, 3, 0xFFFFFF);
    // The area runs below the 3-row target and is cut there; columns 0 and 5 lie outside it and
    // keep their white. At (2, 1) high's one presented pixel is black, while at (3, 1) its fill
    // colour covers low's black.
    stack.compose(screen.view(), {1, 0, 5, 9});
    EXPECT_TRUE(morvane::test::expect_art(screen.view(),
                                          ".###d."
                                          ".##bb."
                                          ".dbbb.",
                                          {{'d', plat::kDesktopColor}, {'b', 0x0000FF}}));
}

TEST(SurfaceStack, TopmostBandAndHitTest) {
    SurfaceStack stack(0);
    SurfaceId a = stack.add({0, 0, 10, 10}, {});
    SurfaceId top = stack.add({0, 0, 10, 10}, {.visible = true, .topmost = true});
    SurfaceId hidden = stack.add({0, 0, 20, 20}, {.visible = false, .topmost = true});
    // hidden is the highest of the three at this point but is passed over, so the next one down
    // takes it.
    EXPECT_EQ(stack.at({5, 5}), top);
    EXPECT_EQ(stack.at({15, 15}), 0u) << "a hidden surface takes no point";
    ASSERT_TRUE(stack.set_topmost(top, false));
    // Out of the topmost band, top lands at the upper end of the ordinary one, still above a.
    // hidden keeps its place in the band although it is not seen.
    EXPECT_EQ(stack.bottom_to_top(), (std::vector<SurfaceId>{a, top, hidden}));
    ASSERT_TRUE(stack.raise(a));
    EXPECT_EQ(stack.bottom_to_top(), (std::vector<SurfaceId>{top, a, hidden}));
    EXPECT_EQ(stack.at({5, 5}), a);
    stack.remove(a);
    // A removed id is refused with false by raise, set_topmost and present alike.
    EXPECT_FALSE(stack.raise(a));
    EXPECT_FALSE(stack.set_topmost(a, true));
    plat::Surface px(1, 1);
    EXPECT_FALSE(stack.present(a, px.view(), {}));
}

TEST(SurfaceStack, TextFieldsOnTheScreenTopSurfaceFirst) {
    SurfaceStack stack(0);
    SurfaceId back = stack.add({10, 20, 50, 60}, {});
    SurfaceId front = stack.add({100, 0, 150, 50}, {});
    SurfaceId hidden = stack.add({0, 0, 50, 50}, {.visible = false});
    // The rectangles are relative to the surface: {1, 2, 3, 4} moved by back's corner (10, 20)
    // comes out as {11, 22, 13, 24}.
    stack.find(back)->text_fields = {{1, 2, 3, 4}};
    stack.find(front)->text_fields = {{0, 0, 5, 5}, {5, 5, 6, 6}};
    stack.find(hidden)->text_fields = {{0, 0, 9, 9}};
    // front was added after back, so its two fields come first, in their own order; the hidden
    // surface's field is left out.
    EXPECT_EQ(stack.text_fields_on_screen(),
              (std::vector<Rect>{{100, 0, 105, 5}, {105, 5, 106, 6}, {11, 22, 13, 24}}));
}

} // namespace
