// The browser backend's pointer and clipboard input: the page's events in CSS pixels of the
// viewport, which are the layer's screen pixels, as events of the surface under the pointer.
#include "platform/win16/user.h"

#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

namespace {

using morvane::test::describe;
using morvane::test::fake_page;
using morvane::test::pointer_event;
using morvane::test::take_input;
using plat::InputEvent;
using plat::InputKind;
using plat::SurfaceId;
using plat::web::PageEventKind;

// Builds the event a case expects. The position is relative to the surface's own top left corner:
// the viewport point minus the frame's origin, so (3, 3) on a frame at (2, 2) is (1, 1). Shift and
// ctrl keep their defaults.
InputEvent mouse(InputKind kind, SurfaceId surface, int32_t x, int32_t y) {
    InputEvent event;
    event.kind = kind;
    event.surface = surface;
    event.pos = {x, y};
    return event;
}

// On a 20 x 10 viewport: `low` at (2, 2), `high` over part of it at (6, 4), a hidden surface
// over everything, and a topmost one made first at (16, 0).
struct Desk {
    // Declared first because the members below call it in their initializers, which run in
    // declaration order; that order also gives the surfaces their ids.
    std::unique_ptr<plat::web::WebBackend> page = morvane::test::open_page({20, 10});
    SurfaceId top = page->create_surface({16, 0, 20, 3}, {.visible = true, .topmost = true}, "");
    SurfaceId low = page->create_surface({2, 2, 10, 8}, {}, "");
    SurfaceId high = page->create_surface({6, 4, 18, 9}, {}, "");
    // Made last and as large as the viewport, so a hit test that counted hidden surfaces would
    // find it at every point the cases use.
    SurfaceId hidden = page->create_surface({0, 0, 20, 10}, {.visible = false}, "");
};

// One run of page events and what they must become. The ids in want are plain numbers because the
// table is built before any Desk exists.
struct PointerCase {
    const char* name;
    std::vector<plat::web::PageEvent> events;
    // Surfaces by their place in Desk: 1 top, 2 low, 3 high.
    std::vector<InputEvent> want;
};

// In the last case (7, 5) lies in both frames and goes to high, whose origin is (6, 4). While
// pressed, (3, 3) becomes (-3, -1) and (19, 9) becomes (13, 5), both outside its frame; after the
// release (3, 3) goes to low again. The half-open case is decided by high's right edge, 18, which
// is not part of it.
TEST(WebInput, PointerEventsGoToTheSurfaceUnderThePointerAndStayWithItWhilePressed) {
    const auto down = PageEventKind::PointerDown;
    const auto up = PageEventKind::PointerUp;
    const auto move = PageEventKind::PointerMove;
    const PointerCase cases[] = {
        {"on the lower surface",
         {pointer_event(down, 3, 3)},
         {mouse(InputKind::MouseDown, 2, 1, 1)}},
        {"where the higher one covers it",
         {pointer_event(down, 7, 5)},
         {mouse(InputKind::MouseDown, 3, 1, 1)}},
        {"a topmost surface stays above a later one",
         {pointer_event(move, 17, 2)},
         {mouse(InputKind::MouseMove, 1, 1, 2)}},
        {"frames are half-open", {pointer_event(move, 18, 8)}, {}},
        {"on the desktop: nothing takes it",
         {pointer_event(down, 0, 0), pointer_event(up, 1, 9)},
         {}},
        {"pressed, the surface keeps the pointer until the release",
         {pointer_event(down, 7, 5), pointer_event(move, 3, 3), pointer_event(up, 19, 9),
          pointer_event(move, 3, 3)},
         {mouse(InputKind::MouseDown, 3, 1, 1), mouse(InputKind::MouseMove, 3, -3, -1),
          mouse(InputKind::MouseUp, 3, 13, 5), mouse(InputKind::MouseMove, 2, 1, 1)}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case: some cases end with the button still down, and that press
        // would hold the pointer in the next one.
        Desk desk;
        // The table relies on these ids, so a different numbering stops the test here instead of
        // showing up as wrong events.
        ASSERT_EQ(std::vector<SurfaceId>({desk.top, desk.low, desk.high}),
                  std::vector<SurfaceId>({1, 2, 3}));
        fake_page().events.assign(c.events.begin(), c.events.end());
        EXPECT_EQ(describe(take_input(*desk.page)), describe(c.want));
    }
}

TEST(WebInput, PointerEventsCarryShiftAndCtrl) {
    Desk desk;
    plat::web::PageEvent event = pointer_event(PageEventKind::PointerDown, 3, 3);
    event.shift = 1;
    event.ctrl = 1;
    fake_page().events.push_back(event);
    InputEvent want = mouse(InputKind::MouseDown, desk.low, 1, 1);
    want.shift = true;
    want.ctrl = true;
    EXPECT_EQ(describe(take_input(*desk.page)), describe(std::vector<InputEvent>{want}));
}

TEST(WebInput, AGoneSurfaceLetsGoOfThePointer) {
    Desk desk;
    fake_page().events.push_back(pointer_event(PageEventKind::PointerDown, 7, 5));
    // Taking the press before the surface goes is what makes high hold the pointer.
    EXPECT_EQ(take_input(*desk.page).size(), 1u);
    desk.page->destroy_surface(desk.high);
    fake_page().events.push_back(pointer_event(PageEventKind::PointerMove, 7, 5));
    // The same point now falls to low: (7, 5) minus its origin (2, 2) is (5, 3).
    EXPECT_EQ(describe(take_input(*desk.page)),
              describe(std::vector<InputEvent>{mouse(InputKind::MouseMove, desk.low, 5, 3)}));
}

// A paste puts the page's text on the clipboard, in the 8-bit set, then presses Ctrl+V.
TEST(WebInput, APasteIsTheClipboardsTextThenCtrlV) {
    auto page = morvane::test::open_page({8, 4});
    fake_page().paste_text = "0,5 \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD"; // "0,5 é€" and a CJK one
    fake_page().events.push_back(morvane::test::plain_event(PageEventKind::Paste));
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.key = 'V';
    // The control code of Ctrl+V, the letter's low five bits: 0x56 & 0x1F is 0x16.
    down.ch = 0x16;
    down.ctrl = true;
    InputEvent up = down;
    up.kind = InputKind::KeyUp;
    // The release keeps the key and ctrl but types nothing.
    up.ch = 0;
    EXPECT_EQ(describe(take_input(*page)), describe(std::vector<InputEvent>{down, up}));
    // The accented letter and the euro sign become one byte each; the CJK character has no place
    // in the set and is dropped, with nothing put in its stead.
    EXPECT_EQ(page->clipboard_text(), "0,5 \xE9\x80");
}

TEST(WebInput, TheClipboardAndTitleGoToThePageAsUtf8) {
    auto page = morvane::test::open_page({8, 4});
    page->set_clipboard_text("0.5\xE9");
    EXPECT_EQ(fake_page().copies, std::vector<std::string>{"0.5\xC3\xA9"});
    // The program reads back its own single byte, not the two-byte UTF-8 form the page was given.
    EXPECT_EQ(page->clipboard_text(), "0.5\xE9");
    // The page is named after the first surface only.
    const SurfaceId first = page->create_surface({0, 0, 2, 2}, {}, "Caf\xE9");
    const SurfaceId box = page->create_surface({0, 0, 2, 2}, {}, "Range Error");
    EXPECT_EQ(fake_page().title, "Caf\xC3\xA9");
    // A later title for the second surface must not reach the page either; only the first
    // surface's does.
    page->set_title(box, "Other");
    EXPECT_EQ(fake_page().title, "Caf\xC3\xA9");
    page->set_title(first, "Morvane");
    EXPECT_EQ(fake_page().title, "Morvane");
    page->close_page(3);
    EXPECT_EQ(fake_page().exit_code, 3);
}

} // namespace
