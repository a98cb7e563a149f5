// The "button" class: push buttons, their looks and their clicks.
#include "tests/platform/controls/controls_fixture.h"
#include "tests/support/pixels.h"

#include <functional>

namespace plat::controls::test {
namespace {

using morvane::test::expect_art;
using morvane::test::Legend;

// '#' and '.' also occur in the pictures below but have no entry here, so expect_art has to know
// them by itself. This legend adds just the two greys of a button: 'g' for the face and 's' for
// the shadow.
const Legend kFace = {{'g', 0xC0C0C0}, {'s', 0x808080}};

// A 10x8 button without text at (2, 2) of a 14x12 parent.
constexpr RECT kButton = {2, 2, 12, 10};
// Both points are screen coordinates, which equal parent client coordinates because make_parent
// puts the parent at the origin. The button covers x 2 to 11 and y 2 to 9, so (6, 5) is its pixel
// (4, 3).
constexpr Point kInside = {6, 5};
// One pixel up and left of the button's corner but still on the 14x12 parent, so a press here goes
// to the parent window.
constexpr Point kOutside = {1, 1};

// The literals join into one string of 80 characters, 8 rows of 10, read row by row. Raised look:
// a highlight one pixel wide at the top and left, a shadow two pixels wide at the right and
// bottom.
const char* const kUp = "##########"
                        "#......ss#"
                        "#.gggggss#"
                        "#.gggggss#"
                        "#.gggggss#"
                        "#ssssssss#"
                        "#ssssssss#"
                        "##########";
// Pressed look: the shadow moves to a single line at the top and left, the highlight is gone, and
// the face fills the rest.
const char* const kDown = "##########"
                          "#ssssssss#"
                          "#sggggggg#"
                          "#sggggggg#"
                          "#sggggggg#"
                          "#sggggggg#"
                          "#sggggggg#"
                          "##########";
// The frame is two pixels thick here, which leaves 6x4 pixels for the same bevel as in kUp: a
// highlight of one, a shadow of two, and 3x1 pixels of face.
const char* const kDefaultUp = "##########"
                               "##########"
                               "##....ss##"
                               "##.gggss##"
                               "##ssssss##"
                               "##ssssss##"
                               "##########"
                               "##########";

class ButtonTest : public ControlsTest {
protected:
    // Each call makes a new parent and overwrites m_parent, so a test that calls this twice
    // destroys the old parent first. The pump lets the button paint before its pixels are read.
    HWND make_button(DWORD style = BS_PUSHBUTTON, const char* text = "") {
        make_parent(14, 12);
        HWND button = make_child("button", text, style, kButton, 1);
        pump();
        return button;
    }
    PixelsView button_pixels() { return pixels(kButton); }
};

TEST_F(ButtonTest, FacesOfThePushButtonAndTheDefaultPushButton) {
    make_button();
    EXPECT_TRUE(expect_art(button_pixels(), kUp, kFace));
    // Takes the child button down with it, so the second make_button starts from a fresh parent.
    DestroyWindow(m_parent);
    make_button(BS_DEFPUSHBUTTON);
    EXPECT_TRUE(expect_art(button_pixels(), kDefaultUp, kFace));
    // The default style has to be accepted as a supported one, not merely drawn.
    EXPECT_FALSE(unsupported_since_setup());
}

TEST_F(ButtonTest, LooksPressedWhileTheMouseIsHeldInside) {
    make_button();
    m_backend->mouse_down(kInside);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kDown, kFace));
    // The pointer is now over the parent, yet the button must still learn of the move to come up
    // again. The press is not over: moving back in shows it pressed once more.
    m_backend->mouse_move(kOutside);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kUp, kFace));
    m_backend->mouse_move(kInside);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kDown, kFace));
    m_backend->mouse_up(kInside);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kUp, kFace));
}

TEST_F(ButtonTest, ClickedOnlyWhenReleasedInside) {
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> script;
        bool clicked;
    };
    const Case kCases[] = {
        {"click inside", [](HeadlessBackend& b) { b.click(kInside); }, true},
        {"released outside",
         [](HeadlessBackend& b) {
             b.mouse_down(kInside);
             b.mouse_move(kOutside);
             b.mouse_up(kOutside);
         },
         false},
        {"out and back in",
         [](HeadlessBackend& b) {
             // Leaving the button does not cancel the press; what counts is where the mouse is
             // released.
             b.mouse_down(kInside);
             b.mouse_move(kOutside);
             b.mouse_move(kInside);
             b.mouse_up(kInside);
         },
         true},
        {"pressed outside, released inside",
         [](HeadlessBackend& b) {
             // The button never saw the press, so the release over it must not count as a click.
             b.mouse_down(kOutside);
             b.mouse_up(kInside);
         },
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND button = make_button();
        // Drops whatever creating the button may have sent, so that the list holds the script's
        // commands alone.
        s_commands.clear();
        c.script(*m_backend);
        pump();
        // Stays empty for the cases without a click, so the comparison below also catches a stray
        // or doubled notification. Command's == ignores wParam, which is why the expected value
        // can leave it at 0.
        std::vector<Command> want;
        if (c.clicked) {
            want.push_back({1, BN_CLICKED, button});
        }
        EXPECT_EQ(s_commands, want);
        EXPECT_TRUE(expect_art(button_pixels(), kUp, kFace));
        DestroyWindow(m_parent);
    }
}

TEST_F(ButtonTest, AClickGivesTheFocus) {
    HWND button = make_button(BS_PUSHBUTTON, "Plot");
    // Creating the button must not focus it, or the check after the click would prove nothing.
    EXPECT_NE(GetFocus(), button);
    m_backend->click(kInside);
    pump();
    EXPECT_EQ(GetFocus(), button);
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonAndTabAndEnterDoNothing) {
    HWND button = make_button();
    SetFocus(button);
    pump();
    for (int key : {VK_TAB, VK_RETURN}) {
        m_backend->key(key);
    }
    pump();
    // Checked before the space bar is used, so a click caused by Tab or Enter cannot be mistaken
    // for the one expected later.
    EXPECT_TRUE(s_commands.empty());
    EXPECT_EQ(GetFocus(), button);

    // Key down and key up are pushed as separate events with a pump between them, so that the
    // pressed look in the middle can be seen.
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.key = VK_SPACE;
    down.ch = ' ';
    m_backend->push(down);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kDown, kFace));
    EXPECT_TRUE(s_commands.empty()); // not before the key comes up
    // The copy keeps the key code; the character is cleared because a release types nothing.
    InputEvent up = down;
    up.kind = InputKind::KeyUp;
    up.ch = 0;
    m_backend->push(up);
    pump();
    EXPECT_TRUE(expect_art(button_pixels(), kUp, kFace));
    EXPECT_EQ(s_commands, (std::vector<Command>{{1, BN_CLICKED, button}}));
}

TEST_F(ButtonTest, TheParentMayDestroyTheButtonWhenToldOfTheClick) {
    // The main window's Close button ends the program from inside its click.
    struct Closer {
        static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept {
            if (message == WM_COMMAND) {
                // Runs while the button is still notifying its parent. The button's window is gone
                // when that call returns, so the button's code must not use the window or its
                // state afterwards.
                DestroyWindow(hwnd);
                return 0;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASS wc{};
    wc.lpfnWndProc = Closer::proc;
    wc.lpszClassName = "Closer";
    ASSERT_TRUE(RegisterClass(&wc));
    // Stored in m_parent because make_child takes its parent from there. This parent replaces the
    // fixture's recording one, so s_commands gets nothing in this test.
    m_parent = CreateWindow("Closer", "", WS_POPUP | WS_VISIBLE, 0, 0, 14, 12, nullptr, nullptr,
                            nullptr, nullptr);
    HWND button = make_child("button", "", BS_PUSHBUTTON, kButton, 2);
    pump();
    m_backend->click(kInside);
    pump();
    EXPECT_FALSE(IsWindow(button));
    EXPECT_FALSE(IsWindow(m_parent));
}

TEST_F(ButtonTest, OtherButtonKindsAreNotOffered) {
    make_parent(14, 12);
    EXPECT_EQ(make_child("button", "Check", 0x0002 /* a check box */, kButton, 3), nullptr);
    EXPECT_TRUE(unsupported_since_setup());
}

} // namespace
} // namespace plat::controls::test
