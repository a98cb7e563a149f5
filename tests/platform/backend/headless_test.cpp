// The headless backend: its clock, its script, its surfaces and its screen.
#include "platform/backend/headless.h"
#include "platform/win16/user.h"

#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using plat::HeadlessBackend;
using plat::InputEvent;
using plat::InputKind;
using plat::Point;
using plat::Rect;
using plat::SurfaceId;

// Drives HeadlessBackend objects with scripted input and presented pixels, then checks the events,
// the clock and the composed screen. Script calls such as expose, click and type_text queue
// events; wait_input hands them out one at a time and moves the backend's own clock to the next
// due time or to the deadline. Surfaces are named by the id create_surface returns, and a present
// goes into the backend's copy for that id, from which screen() is composed. The helpers keep the
// tests short: some present a whole surface, others take one event or all that are due. The tests
// share no backend, so their order does not matter.
void present_all(HeadlessBackend& b, SurfaceId id, plat::Surface& pixels) {
    const Rect all = pixels.view().bounds();
    b.present(id, pixels.view(), {&all, 1});
}

// The default deadline, UINT64_MAX, means none at all, so an event must be queued or an idle
// handler must supply one; otherwise the wait ends the whole process, as the stall test shows.
// EXPECT_TRUE does not stop the test, so after a failed wait the caller still compares the event
// returned.
InputEvent next(HeadlessBackend& b, uint64_t deadline = UINT64_MAX) {
    InputEvent ev;
    EXPECT_TRUE(b.wait_input(deadline, ev));
    return ev;
}

TEST(HeadlessClock, JumpsToTheDeadlineWhenNothingIsDue) {
    HeadlessBackend b;
    InputEvent ev;
    for (int tick = 1; tick <= 1000; ++tick) {
        // Deadlines are absolute clock times, not lengths, so each is built from now_us(): 1000
        // steps of 6000 end at 6'000'000.
        ASSERT_FALSE(b.wait_input(b.now_us() + 6000, ev));
    }
    EXPECT_EQ(b.now_us(), 6'000'000u);
    EXPECT_EQ(b.waits(), 1000u);
}

TEST(HeadlessClock, ScriptedEventsComeAtTheirTimeInOrder) {
    HeadlessBackend b;
    // The pause goes into the script ahead of the two events, so both are due at 10'000 and
    // neither before it.
    b.advance_by(10'000);
    b.expose(7);
    b.close(7);
    InputEvent ev;
    // A deadline before the pause ends: the clock stops at the deadline.
    EXPECT_FALSE(b.wait_input(4000, ev));
    EXPECT_EQ(b.now_us(), 4000u);
    // The end of a pause returns false even with no deadline, so a caller must take false as a
    // reason to wait again and not as the end of the script.
    EXPECT_FALSE(b.wait_input(UINT64_MAX, ev)); // the pause itself
    EXPECT_EQ(b.now_us(), 10'000u);
    EXPECT_EQ(next(b).kind, InputKind::Expose);
    EXPECT_EQ(next(b).kind, InputKind::Close);
    EXPECT_EQ(b.now_us(), 10'000u);
    // Four waits were made but two counted: those that moved the clock and returned false, not the
    // two that handed over an event at once.
    EXPECT_EQ(b.waits(), 2u);
}

TEST(HeadlessClock, StallsWithNothingScriptedAndNoDeadline) {
    // The wait ends the process, so it runs in a death test's child process, backend and all; the
    // child must leave with code 3 and write "stalled" to its error stream.
    EXPECT_EXIT(
        {
            HeadlessBackend b;
            InputEvent ev;
            b.wait_input(UINT64_MAX, ev);
        },
        ::testing::ExitedWithCode(3), "stalled");
}

TEST(HeadlessClock, IdleHandlerSuppliesMoreScript) {
    HeadlessBackend b;
    int calls = 0;
    // The handler runs when the script is empty. It queues a single event per call, so taking two
    // events must take two calls.
    b.set_idle_handler([&] {
        ++calls;
        b.close(1);
        return true;
    });
    EXPECT_EQ(next(b).kind, InputKind::Close);
    EXPECT_EQ(next(b).kind, InputKind::Close);
    EXPECT_EQ(calls, 2);
}

TEST(HeadlessSurfaces, TopmostStaysAboveRaisedSurfaces) {
    HeadlessBackend b;
    SurfaceId a = b.create_surface({0, 0, 10, 10}, {}, "");
    SurfaceId top = b.create_surface({0, 0, 10, 10}, {.visible = true, .topmost = true}, "");
    SurfaceId c = b.create_surface({0, 0, 10, 10}, {}, "");
    // c was created after top and still lies under it: topmost surfaces form a band of their own
    // above the others.
    EXPECT_EQ(b.surfaces_bottom_to_top(), (std::vector<SurfaceId>{a, c, top}));
    b.raise_surface(a);
    // Raising a moves it over c but not out of the ordinary band, so top stays last.
    EXPECT_EQ(b.surfaces_bottom_to_top(), (std::vector<SurfaceId>{c, a, top}));
    EXPECT_TRUE(b.is_topmost(top));
    b.destroy_surface(top);
    EXPECT_EQ(b.surfaces_bottom_to_top(), (std::vector<SurfaceId>{c, a}));
    // A destroyed surface has no frame, while a live one that was never presented has a frame but
    // a null copy.
    EXPECT_FALSE(b.frame_of(top).has_value());
    EXPECT_EQ(b.presented(a), nullptr);
}

TEST(HeadlessSurfaces, ScreenShowsPresentedCopiesInZOrder) {
    HeadlessBackend b({6, 3});
    SurfaceId low = b.create_surface({0, 0, 4, 2}, {}, "");
    // This frame runs one column past the 6-wide screen, so its last column must be cut off when
    // the screen is composed.
    SurfaceId high = b.create_surface({3, 1, 7, 3}, {}, "");
    SurfaceId hidden = b.create_surface({0, 0, 6, 3}, {.visible = false}, "");
    plat::Surface ink(4, 2, 0x000000);
    plat::Surface red(4, 2, 0xFF0000);
    present_all(b, low, ink);
    present_all(b, high, red);
    present_all(b, hidden, red);
    // Changing the source after the present must not reach the screen; a backend that kept only a
    // view would show white at (0, 0).
    ink.view().row(0)[0] = 0xFFFFFF; // the backend kept its own copy
    EXPECT_EQ(b.presented(low)->at(0, 0), 0x000000u);

    plat::Surface screen = b.screen();
    // low covers columns 0 to 3 of rows 0 and 1, high columns 3 to 5 of rows 1 and 2. They meet at
    // (3, 1), which is red because high lies above. hidden was presented over the whole screen and
    // paints nothing.
    EXPECT_TRUE(morvane::test::expect_art(screen.view(),
                                          "####dd"
                                          "###rrr"
                                          "dddrrr",
                                          {{'d', plat::kDesktopColor}}));
}

// The copy is a host window's: what a present leaves out stays as it was, or never presented.
TEST(HeadlessSurfaces, APresentCopiesOnlyItsRectanglesCutToTheSurface) {
    HeadlessBackend b;
    SurfaceId id = b.create_surface({0, 0, 5, 2}, {}, "");
    plat::Surface pixels(5, 2, 0x000000);
    // Right and bottom edges are exclusive: the first rectangle is columns 1 and 2 of row 0. The
    // second sticks out of the 5 x 2 surface and is cut to its one pixel at (4, 1), which
    // last_presented_rects reports in its cut form.
    const Rect first[] = {{1, 0, 3, 1}, {4, 1, 9, 9}};
    b.present(id, pixels.view(), first);
    const morvane::test::Legend never{{'n', HeadlessBackend::kNeverPresented}};
    EXPECT_TRUE(morvane::test::expect_art(plat::Surface(*b.presented(id)).view(),
                                          "n##nn"
                                          "nnnn#",
                                          never));
    EXPECT_EQ(b.last_presented_rects(id), (std::vector<Rect>{{1, 0, 3, 1}, {4, 1, 5, 2}}));

    pixels = plat::Surface(5, 2, 0xFF0000);
    // All of the source is red now, but just the two pixels named here may change; the three black
    // ones from the first present must survive.
    const Rect second[] = {{0, 1, 2, 2}};
    b.present(id, pixels.view(), second);
    EXPECT_TRUE(morvane::test::expect_art(plat::Surface(*b.presented(id)).view(),
                                          "n##nn"
                                          "rrnn#",
                                          never));
}

TEST(HeadlessInput, MouseGoesToTheTopmostSurfaceInClientCoordinates) {
    HeadlessBackend b;
    SurfaceId under = b.create_surface({0, 0, 100, 100}, {}, "");
    SurfaceId over = b.create_surface({50, 50, 150, 150}, {}, "");
    // (60, 70) lies in both surfaces. over is above and starts at (50, 50), so the event carries
    // (10, 20).
    b.click({60, 70});
    // Only under holds this point, and its origin is (0, 0), so the same (10, 20) comes out
    // unshifted.
    b.mouse_move({10, 20});
    b.mouse_down({500, 500}); // on no surface: dropped
    // Marks the end of the script: had the press outside every surface been queued, the last
    // next() would return it and not this Close.
    b.close(over);

    InputEvent down = next(b);
    EXPECT_EQ(down.kind, InputKind::MouseDown);
    EXPECT_EQ(down.surface, over);
    EXPECT_EQ(down.pos, (Point{10, 20}));
    EXPECT_EQ(next(b).kind, InputKind::MouseUp);
    InputEvent move = next(b);
    EXPECT_EQ(move.surface, under);
    EXPECT_EQ(move.pos, (Point{10, 20}));
    EXPECT_EQ(next(b).kind, InputKind::Close);
}

// What the script holds now, in order.
std::vector<InputEvent> drain(HeadlessBackend& b) {
    std::vector<InputEvent> out;
    InputEvent ev;
    // With the present time as deadline the loop takes what is due now and ends without moving the
    // clock; an event behind a pause would stay in the script.
    while (b.wait_input(b.now_us(), ev)) {
        out.push_back(ev);
    }
    return out;
}

// A stroke as the desktop and the page bring it: KeyDown with only a control character, the
// printable character as a Char of its own, KeyUp.
struct Stroke {
    int key;
    bool shift, ctrl;
    uint8_t down_ch; // what the KeyDown carries
    uint8_t typed;   // the Char's, 0 for none
};

// Checks one stroke starting at index at and leaves at just past it, so calls can follow one
// another through a single list.
void expect_stroke(const std::vector<InputEvent>& events, size_t& at, const Stroke& s) {
    // Guards the indexing below. A failed ASSERT returns from this helper alone, with at unmoved,
    // and the caller carries on.
    ASSERT_LE(at + (s.typed ? 3 : 2), events.size());
    const InputEvent& down = events[at++];
    EXPECT_EQ(down.kind, InputKind::KeyDown);
    EXPECT_EQ(down.key, s.key);
    EXPECT_EQ(down.ch, s.down_ch);
    EXPECT_EQ(down.shift, s.shift);
    EXPECT_EQ(down.ctrl, s.ctrl);
    if (s.typed) {
        const InputEvent& typed = events[at++];
        EXPECT_EQ(typed.kind, InputKind::Char);
        EXPECT_EQ(typed.ch, s.typed);
        EXPECT_EQ(typed.shift, s.shift);
    }
    const InputEvent& up = events[at++];
    EXPECT_EQ(up.kind, InputKind::KeyUp);
    EXPECT_EQ(up.key, s.key);
    // The release carries no character, even for Backspace, whose press carries 0x08.
    EXPECT_EQ(up.ch, 0);
}

TEST(HeadlessInput, TypedTextComesAsKeyDownCharKeyUp) {
    HeadlessBackend b;
    b.type_text("aZ9.-+,>\b\xE9\x01");
    const Stroke expected[] = {
        {'A', false, false, 0, 'a'},          {'Z', true, false, 0, 'Z'},
        {'9', false, false, 0, '9'},          {VK_OEM_PERIOD, false, false, 0, '.'},
        {VK_OEM_MINUS, false, false, 0, '-'}, {VK_OEM_PLUS, true, false, 0, '+'},
        {VK_OEM_COMMA, false, false, 0, ','}, {VK_OEM_PERIOD, true, false, 0, '>'},
        {VK_BACK, false, false, 0x08, 0}};
    const std::vector<InputEvent> events = drain(b);
    // Eight strokes of three events and Backspace's two bring at to 26, so the lone Char for 0xE9
    // must be the 27th and last event.
    size_t at = 0;
    for (const Stroke& s : expected) {
        SCOPED_TRACE(at);
        expect_stroke(events, at, s);
    }
    // A character no key types comes as text alone; a control character no key types, not at
    // all.
    ASSERT_EQ(events.size(), at + 1);
    EXPECT_EQ(events[at].kind, InputKind::Char);
    EXPECT_EQ(events[at].ch, 0xE9);
}

TEST(HeadlessInput, KeyStrokesCarryOnlyControlCharacters) {
    // Ctrl with a letter gives that letter's control character: 'C' is 0x43, and its low five bits
    // are 0x03. Ctrl with 1 or Space gives no character at all, and Shift does not change Return's
    // 0x0D.
    const Stroke cases[] = {{'Q', false, false, 0, 'q'},       {'Q', true, false, 0, 'Q'},
                            {'C', false, true, 0x03, 0},       {'1', true, false, 0, '!'},
                            {'1', false, true, 0, 0},          {VK_SPACE, false, false, 0, ' '},
                            {VK_SPACE, false, true, 0, 0},     {VK_BACK, false, false, 0x08, 0},
                            {VK_RETURN, true, false, 0x0D, 0}, {VK_ESCAPE, false, false, 0x1B, 0},
                            {VK_LEFT, false, false, 0, 0},     {VK_DELETE, false, false, 0, 0},
                            {VK_OEM_2, true, false, 0, '?'}};
    for (const Stroke& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.key << (c.shift ? " shift" : "") << (c.ctrl ? " ctrl" : ""));
        // A new backend for each case keeps events left over from a failed stroke out of the next
        // one.
        HeadlessBackend b;
        b.key(c.key, c.shift, c.ctrl);
        const std::vector<InputEvent> events = drain(b);
        size_t at = 0;
        expect_stroke(events, at, c);
        // expect_stroke does not look past its own events, so this is what catches an extra one.
        EXPECT_EQ(at, events.size());
    }
}

TEST(HeadlessInput, ReadableDescriptorWakesTheWait) {
    HeadlessBackend b;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    b.watch_fd(fds[0]);
    InputEvent ev;
    // Nothing has been written yet, so the watched pipe must not end the wait before its deadline.
    EXPECT_FALSE(b.wait_input(1000, ev));
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    ASSERT_TRUE(b.wait_input(2000, ev));
    EXPECT_EQ(ev.kind, InputKind::FdReady);
    EXPECT_EQ(ev.fd, fds[0]);
    b.unwatch_fd(fds[0]);
    // The byte was never read, so the descriptor is still readable; only unwatch_fd keeps this
    // wait from returning FdReady.
    EXPECT_FALSE(b.wait_input(3000, ev));
    close(fds[0]);
    close(fds[1]);
}

} // namespace
