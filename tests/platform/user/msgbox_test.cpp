// tests/platform/user/msgbox_test.cpp: the message box, its modal loop and what goes on behind
// it.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using MsgBox = UserTest;

// The box is the topmost surface while it is open.
plat::SurfaceId box_surface(plat::HeadlessBackend& hb) {
    // With no surfaces at all the answer is 0, standing for none. While no box is open this is
    // simply the topmost window.
    std::vector<plat::SurfaceId> order = hb.surfaces_bottom_to_top();
    return order.empty() ? 0 : order.back();
}

// The host's keyboard focus goes to the box and, when the box is gone, back to the owner's
// surface: without a window manager nobody else would give it back. The box is titled by its
// caption.
TEST_F(MsgBox, TheHostsKeyboardFocusFollowsTheBoxAndComesBack) {
    HWND owner = popup({0, 0, 100, 60});
    HWND edit = child(owner, 1000, {10, 10, 50, 30});
    SetFocus(edit);
    // No box is open yet, so the topmost surface is the owner's.
    const plat::SurfaceId owner_surface = box_surface(hb());
    EXPECT_EQ(hb().keyboard_focus(), owner_surface);
    plat::SurfaceId box = 0;
    std::string title;
    // Runs inside MessageBox's own loop, the one time the box can be looked at, and queues the
    // Enter that ends it.
    hb().set_idle_handler([&] {
        box = box_surface(hb());
        title = hb().title_of(box);
        EXPECT_EQ(hb().keyboard_focus(), box);
        hb().key(VK_RETURN);
        hb().set_idle_handler(nullptr);
        return true;
    });
    EXPECT_EQ(MessageBox(owner, "Please enter a value", "Range Error", MB_OK), IDOK);
    EXPECT_NE(box, owner_surface);
    // Also shows that the handler ran, since `title` starts out empty.
    EXPECT_EQ(title, "Range Error");
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(hb().keyboard_focus(), owner_surface);
}

TEST_F(MsgBox, TimersAndPaintsGoOnBehindItWhileTheOwnerCannotBeClicked) {
    HWND owner = popup({0, 0, 100, 60});
    HWND edit = child(owner, 1000, {10, 10, 50, 30});
    SetFocus(edit);
    plat::user::dispatch_pending();
    on[WM_TIMER] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        InvalidateRect(hwnd, nullptr, FALSE); // the animation repaints its window
        return 0;
    };
    // Every 6 ms: with the box open for 60 ms that makes the 10 ticks counted below.
    SetTimer(owner, 0, 6, nullptr);
    // The script is laid out before the box opens: the click comes at 30 ms, and the Enter that
    // closes the box at 60 ms.
    hb().advance_by(30'000);
    hb().click({20, 20}); // on the owner's child, behind the box
    hb().advance_by(30'000);
    hb().key(VK_RETURN);
    log.clear();
    EXPECT_EQ(MessageBox(owner, "Please enter a value", "Range Error", MB_OK), IDOK);
    EXPECT_EQ(hb().now_us(), 60'000u);
    EXPECT_EQ(count(owner, WM_TIMER), 10u);
    EXPECT_GE(count(owner, WM_PAINT), 10u);
    // The click reaches neither the child it hit nor the owner.
    EXPECT_EQ(count(edit, WM_LBUTTONDOWN) + count(owner, WM_LBUTTONDOWN), 0u);
    // Closing the box undoes what opening it did: the owner is enabled and the child has its focus
    // back.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(plat::user::open_message_box(), nullptr) << "the box is gone";
    EXPECT_EQ(unsupported_since_setup(), 0u);
}

TEST_F(MsgBox, EnterSpaceEscapeOrAClickOnOkEndIt) {
    HWND owner = popup({0, 0, 100, 60});
    // The 0 is no key: it stands for the round that clicks OK.
    for (int key : {VK_RETURN, VK_SPACE, VK_ESCAPE, 0}) {
        SCOPED_TRACE(key);
        bool checked = false;
        // The timer fires from within the box's loop, so this handler finds the box open and can
        // answer it.
        on[WM_TIMER] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            // Stopped first, so that the handler acts once per box.
            KillTimer(hwnd, 1);
            HWND box = plat::user::open_message_box();
            HWND ok = GetDlgItem(box, IDOK);
            EXPECT_TRUE(ok);
            EXPECT_FALSE(IsWindowEnabled(hwnd));
            RECT r;
            // The window rectangle is in screen coordinates, as is a click, so the middle of the
            // button can be used directly.
            GetWindowRect(ok, &r);
            if (key) {
                hb().key(key);
            } else {
                hb().click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            }
            checked = true;
            return 0;
        };
        SetTimer(owner, 1, 5, nullptr);
        EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_OK), IDOK);
        // Without this a box that closed by itself, before the timer, would pass unnoticed.
        EXPECT_TRUE(checked);
    }
}

TEST_F(MsgBox, TheCharacterOfTheClosingKeyIsNotTypedIntoTheOwner) {
    HWND owner = popup({0, 0, 100, 60});
    HWND edit = child(owner, 1000, {10, 10, 50, 30});
    SetFocus(edit);
    // A host with text input reports the space apart from its key, after it.
    plat::InputEvent space;
    // The key press comes at 1 ms and closes the box; its character follows at 2 ms, when the box
    // is already gone and the edit has the focus again.
    space.kind = plat::InputKind::KeyDown;
    space.key = VK_SPACE;
    hb().advance_by(1000);
    hb().push(space);
    space.kind = plat::InputKind::Char;
    space.ch = ' ';
    hb().advance_by(1000);
    hb().push(space);
    hb().push(space); // a second space is the user's own
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_OK), IDOK);
    SetTimer(owner, 0, 5, nullptr);
    plat::user::run_until(hb().now_us() + 5000);
    // Two spaces were queued as characters and one arrives: the closing key's own is dropped, and
    // dropping stops there.
    EXPECT_EQ(count(edit, WM_CHAR), 1u);
}

TEST_F(MsgBox, ItIsCentredOnTheScreenWithItsCaptionBarAndText) {
    HWND owner = popup({0, 0, 100, 60});
    plat::Rect frame;
    plat::Surface shown(0, 0);
    on[WM_TIMER] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        KillTimer(hwnd, 1);
        plat::SurfaceId box = box_surface(hb());
        frame = hb().frame_of(box).value_or(plat::Rect{});
        // Copied, because the box's surface goes away with the box and the checks come after.
        if (const plat::Surface* s = hb().presented(box)) {
            shown = *s;
        }
        hb().key(VK_ESCAPE);
        return 0;
    };
    SetTimer(owner, 1, 5, nullptr);
    MessageBox(owner, "Please enter a value between 0.00 and 1.00", "Range Error", MB_OK);
    ASSERT_FALSE(frame.empty());
    // The two edges add up to twice the centre, so 640 means centred across a screen 640 wide. An
    // odd width cannot be centred exactly: 301 wide from 169 to 470 gives 639, hence the tolerance
    // of 1.
    EXPECT_LE(std::abs((frame.left + frame.right) - 640), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - 480), 1);
    ASSERT_EQ(shown.width(), frame.width());
    EXPECT_EQ(shown.at(0, 0), 0x000000u) << "the frame";
    EXPECT_EQ(shown.at(3, 3), 0x000080u) << "the caption bar";
    // Counts the pixels that are not white, leaving out the frame at the sides, 30 rows at the top
    // for the caption bar and 45 at the bottom for the button.
    int ink = 0; // the text, below the caption bar and above the button
    for (int y = 30; y < shown.height() - 45; ++y) {
        for (int x = 1; x < shown.width() - 1; ++x) {
            ink += shown.at(x, y) != 0xFFFFFFu;
        }
    }
    EXPECT_GT(ink, 50);
}

// MB_ICONSTOP: the box grows by the mark's room, and the mark (a red disc with a white cross)
// lies left of the text, below the caption bar.
TEST_F(MsgBox, AStopBoxShowsItsMarkLeftOfTheText) {
    HWND owner = popup({0, 0, 100, 60});
    const UINT kinds[] = {MB_OK, MB_ICONSTOP};
    plat::Surface shown[2] = {plat::Surface(0, 0), plat::Surface(0, 0)};
    // Both rounds show the same text and caption, so any difference between the two pictures comes
    // from the mark.
    for (int i = 0; i < 2; ++i) {
        on[WM_TIMER] = [&, i](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            KillTimer(hwnd, 1);
            if (const plat::Surface* s = hb().presented(box_surface(hb()))) {
                shown[i] = *s;
            }
            hb().key(VK_RETURN);
            return 0;
        };
        SetTimer(owner, 1, 5, nullptr);
        EXPECT_EQ(MessageBox(owner, "The picture is missing.", "Morvane", kinds[i]), IDOK);
    }
    ASSERT_GT(shown[0].width(), 0);
    // The mark's room is 48 pixels of width.
    EXPECT_EQ(shown[1].width(), shown[0].width() + 48);
    EXPECT_EQ(shown[1].at(33, 41), 0xE81123u) << "the disc";
    // Twelve pixels straight below the point checked on the disc.
    EXPECT_EQ(shown[1].at(33, 53), 0xFFFFFFu) << "the cross at its centre";
    // The same point in the plain box is bare background.
    EXPECT_EQ(shown[0].at(33, 41), 0xFFFFFFu) << "no mark without MB_ICONSTOP";
    EXPECT_EQ(unsupported_since_setup(), 0u);
}

TEST_F(MsgBox, AQuitTakenInsideEndsTheBoxAndIsPostedAgain) {
    HWND owner = popup({0, 0, 100, 60});
    on[WM_TIMER] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        KillTimer(hwnd, 1);
        // Posted while the box's loop is running, so it is that loop which takes the quit message.
        PostQuitMessage(3);
        return 0;
    };
    SetTimer(owner, 1, 5, nullptr);
    // The box ends as if OK had been pressed, though nobody pressed it.
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    // GetMessage returns FALSE for a quit message. Had the box kept it, the program's own loop
    // would not learn that it should end; the exit code 3 must survive as well.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MsgBox, OtherFormsAndBadOwnersAreRefused) {
    HWND gone = popup({0, 0, 10, 10});
    DestroyWindow(gone);
    // The handle was valid once, but its window is destroyed: the result is 0 and no box opens.
    EXPECT_EQ(MessageBox(gone, "Text", "Caption", MB_OK), 0);
    EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", 1), 0);
    // Two calls were refused but one is counted as unsupported.
    EXPECT_EQ(unsupported_since_setup(), 1u);
}

TEST_F(MsgBox, ItOpensAboveASystemModalOwnerAndTakesInput) {
    HWND owner = popup({0, 0, 100, 60});
    SetSysModalWindow(owner);
    hb().advance_by(1000);
    // Queued before the box opens. The box has to take it although the owner is system-modal, or
    // MessageBox would not return.
    hb().key(VK_SPACE);
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_OK), IDOK);
    EXPECT_EQ(GetFocus(), owner);
}

} // namespace
} // namespace morvane::test
