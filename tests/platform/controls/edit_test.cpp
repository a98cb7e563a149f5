// The "edit" class in a window: keys, selection, clipboard, the width rule, mouse, pixels.
#include "tests/platform/controls/controls_fixture.h"
#include "tests/support/pixels.h"

#include <functional>
#include <string>

namespace plat::controls::test {
namespace {

using morvane::test::expect_art;
using Script = std::function<void(HeadlessBackend&)>;

constexpr RECT kEdit = {10, 10, 90, 35}; // the program's 80x25 box
constexpr int kId = 1000;
// A framebuffer pixel as PixelsView gives it, not a COLORREF, whose red and blue bytes are the
// other way round.
constexpr uint32_t kSelectionPixel = 0x000080;

class EditTest : public ControlsTest {
public: // the cases' lambdas reach the helpers through a reference
    // Focusing the box sends EN_SETFOCUS, so the commands are cleared last and a test starts with
    // an empty list. Each call overwrites m_parent and m_edit; a test that wants a second box
    // destroys m_parent before it.
    HWND make_edit(const char* text = "", RECT r = kEdit) {
        make_parent(100, 45);
        m_edit = make_child("edit", text, WS_BORDER, r, kId);
        SetFocus(m_edit);
        pump();
        s_commands.clear();
        return m_edit;
    }

    int32_t width(std::string_view text) {
        // Measures through the control's own DC. It has to be released again, since TearDown
        // compares the number of live DCs with the one at the start.
        HDC hdc = GetDC(m_edit);
        int32_t w = text_width(hdc, text);
        ReleaseDC(m_edit, hdc);
        return w;
    }
    // The screen point over the boundary after `prefix`.
    Point at(std::string_view prefix) {
        // Holds for a box at kEdit whose text starts at the left margin. The window must exist
        // already, because width needs its DC. The height is the middle of the box, (10 + 35) / 2
        // = 22.
        return {kEdit.left + kEditMargin + width(prefix), (kEdit.top + kEdit.bottom) / 2};
    }
    // The text's share of the 80 pixels, with the margin taken off at both sides.
    int32_t room() const { return kEdit.right - kEdit.left - 2 * kEditMargin; }

    // Counts EN_CHANGE alone, but checks the id and handle of each recorded command on the way, so
    // a focus notification with a wrong sender fails here too.
    size_t changes() const {
        size_t n = 0;
        for (const Command& c : s_commands) {
            EXPECT_EQ(c.id, kId);
            EXPECT_EQ(c.control, m_edit);
            n += c.code == EN_CHANGE ? 1 : 0;
        }
        return n;
    }

    void run(const Script& script) {
        script(*m_backend);
        pump();
    }

    HWND m_edit = nullptr;
};

Script keys(std::initializer_list<int> vks, bool shift = false, bool ctrl = false) {
    // The list is copied because the array behind an initializer_list is gone once the calling
    // expression ends, while the script runs later.
    std::vector<int> list(vks);
    return [list, shift, ctrl](HeadlessBackend& b) {
        for (int vk : list) {
            b.key(vk, shift, ctrl);
        }
    };
}
Script typed(std::string text) {
    return [text](HeadlessBackend& b) { b.type_text(text); };
}

struct ScriptCase {
    const char* name;
    std::vector<Script> steps; // after typing "0.25"
    const char* text;
    // Left at 0 where a test does not look at it, as in ShiftSelects.
    size_t edits = 0; // EN_CHANGE notifications the steps bring
};

TEST_F(EditTest, TypingAndTheEditingKeys) {
    const std::vector<ScriptCase> kCases = {
        {"typing", {}, "0.25", 0},
        {"backspace", {keys({VK_BACK})}, "0.2", 1},
        {"left, left, delete", {keys({VK_LEFT, VK_LEFT, VK_DELETE})}, "0.5", 1},
        {"home, delete", {keys({VK_HOME, VK_DELETE})}, ".25", 1},
        {"home, right, insert", {keys({VK_HOME, VK_RIGHT}), typed("9")}, "09.25", 1},
        {"home, end, backspace", {keys({VK_HOME, VK_END, VK_BACK})}, "0.2", 1},
        {"backspace at the start", {keys({VK_HOME, VK_BACK})}, "0.25", 0},
        {"delete at the end", {keys({VK_DELETE})}, "0.25", 0},
        {"tab, enter and escape type nothing", {keys({VK_TAB, VK_RETURN, VK_ESCAPE})}, "0.25", 0},
    };
    for (const ScriptCase& c : kCases) {
        SCOPED_TRACE(c.name);
        make_edit();
        run(typed("0.25"));
        // One notification for each of the four characters. They are cleared next, so that c.edits
        // counts just what the steps bring.
        EXPECT_EQ(changes(), 4u);
        s_commands.clear();
        for (const Script& step : c.steps) {
            run(step);
        }
        EXPECT_EQ(text_of(m_edit), c.text);
        EXPECT_EQ(changes(), c.edits);
        // Tab, Enter and Escape must not move the focus away either.
        EXPECT_EQ(GetFocus(), m_edit);
        DestroyWindow(m_parent);
    }
}

TEST_F(EditTest, ShiftSelects) {
    // The text starts as "0.25" with the caret at 4. Shift+left twice selects "25", so typing 7
    // gives "0.7". In the last case shift+home selects everything with the caret at 0; a plain
    // right collapses that to the end, so the 5 is appended.
    const std::vector<ScriptCase> kCases = {
        {"shift+left twice, type", {keys({VK_LEFT, VK_LEFT}, true), typed("7")}, "0.7"},
        {"shift+home, type", {keys({VK_HOME}, true), typed("1")}, "1"},
        {"shift+left thrice, backspace",
         {keys({VK_LEFT, VK_LEFT, VK_LEFT}, true), keys({VK_BACK})},
         "0"},
        {"home, shift+right twice, delete",
         {keys({VK_HOME}), keys({VK_RIGHT, VK_RIGHT}, true), keys({VK_DELETE})},
         "25"},
        {"home, shift+end, type", {keys({VK_HOME}), keys({VK_END}, true), typed("1")}, "1"},
        {"a plain move ends the selection",
         {keys({VK_HOME}, true), keys({VK_RIGHT}), typed("5")},
         "0.255"},
    };
    for (const ScriptCase& c : kCases) {
        SCOPED_TRACE(c.name);
        make_edit();
        run(typed("0.25"));
        for (const Script& step : c.steps) {
            run(step);
        }
        EXPECT_EQ(text_of(m_edit), c.text);
        DestroyWindow(m_parent);
    }
}

TEST_F(EditTest, GetSelGivesTheSelectionsStartAndEndWhicheverSideTheCaretIs) {
    const struct {
        const char* name;
        std::vector<Script> steps; // after typing "0.25", the caret at its end
        // Start in the low word, end in the high word. Two shift+lefts from 4 leave the anchor at
        // 4 and the caret at 2, and the answer is still (2, 4).
        DWORD selection;
    } kCases[] = {
        {"no selection: the caret twice", {}, MAKELONG(4, 4)},
        {"caret before the anchor", {keys({VK_LEFT, VK_LEFT}, true)}, MAKELONG(2, 4)},
        {"caret after the anchor", {keys({VK_HOME}), keys({VK_RIGHT}, true)}, MAKELONG(0, 1)},
        {"all", {keys({'A'}, false, true)}, MAKELONG(0, 4)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        make_edit();
        run(typed("0.25"));
        for (const Script& step : c.steps) {
            run(step);
        }
        EXPECT_EQ(static_cast<DWORD>(SendMessage(m_edit, EM_GETSEL, 0, 0)), c.selection);
        DestroyWindow(m_parent);
    }
}

TEST_F(EditTest, ControlKeysUseTheClipboard) {
    make_edit();
    run(typed("0.25"));
    // A known text, so that a copy with nothing selected would show by overwriting it.
    m_backend->set_clipboard_text("old");
    run(keys({'C'}, false, true)); // nothing selected: the clipboard keeps its text
    EXPECT_EQ(m_backend->clipboard_text(), "old");
    run(keys({'A', 'C'}, false, true));
    EXPECT_EQ(m_backend->clipboard_text(), "0.25");
    EXPECT_EQ(text_of(m_edit), "0.25");

    // Puts the caret at 3; the two shifted lefts then select 1 to 3, which is ".2".
    run(keys({VK_END, VK_LEFT}));
    run(keys({VK_LEFT, VK_LEFT}, true));
    // Forgets the four changes from typing, so the cut can be seen to count as one change although
    // it removes two characters.
    s_commands.clear();
    run(keys({'X'}, false, true));
    EXPECT_EQ(m_backend->clipboard_text(), ".2");
    EXPECT_EQ(text_of(m_edit), "05");
    EXPECT_EQ(changes(), 1u);

    // The cut left the caret at 1, between '0' and '5', so pasting ".2" there restores the text.
    run(keys({'V'}, false, true));
    EXPECT_EQ(text_of(m_edit), "0.25");

    m_backend->set_clipboard_text("\t0.5\r\nsecond line");
    // Ctrl+A first, so the paste replaces the whole text. The tab is dropped and the second line
    // ignored.
    run(keys({'A', 'V'}, false, true));
    EXPECT_EQ(text_of(m_edit), "0.5");

    InputEvent ctrl_x; // a character typed with Ctrl held is a command, never text
    ctrl_x.kind = InputKind::Char;
    ctrl_x.ch = 'x';
    ctrl_x.ctrl = true;
    m_backend->push(ctrl_x);
    pump();
    EXPECT_EQ(text_of(m_edit), "0.5");
}

TEST_F(EditTest, ClipboardMessagesActLikeTheirKeys) {
    make_edit("0.25");
    // The creation text leaves the caret at the start, so End has to come before the shift+left
    // below can select the '5'. SendMessage acts at once and needs no pump.
    SendMessage(m_edit, WM_KEYDOWN, VK_END, 0);
    m_backend->set_clipboard_text("");
    SendMessage(m_edit, WM_COPY, 0, 0); // nothing selected
    EXPECT_EQ(m_backend->clipboard_text(), "");
    run(keys({VK_LEFT}, true));
    SendMessage(m_edit, WM_CUT, 0, 0);
    EXPECT_EQ(m_backend->clipboard_text(), "5");
    EXPECT_EQ(text_of(m_edit), "0.2");
    SendMessage(m_edit, WM_PASTE, 0, 0);
    SendMessage(m_edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(m_edit), "0.255");
    // One cut and two pastes. The copy changes no text and so is not counted.
    EXPECT_EQ(changes(), 3u);
}

TEST_F(EditTest, FocusChangesAreToldToTheParent) {
    make_edit();
    // No pump follows: the notifications must already be recorded when SetFocus returns, the loss
    // before the gain.
    SetFocus(m_parent);
    SetFocus(m_edit);
    EXPECT_EQ(s_commands,
              (std::vector<Command>{{kId, EN_KILLFOCUS, m_edit}, {kId, EN_SETFOCUS, m_edit}}));
}

TEST_F(EditTest, TheTextIsNeverWiderThanTheBox) {
    make_edit();
    run(typed(std::string(40, '0')));
    std::string full = text_of(m_edit);
    // These two make sure that the box did fill up: some characters were taken and some of the 40
    // were refused.
    ASSERT_GT(full.size(), 3u);
    ASSERT_LT(full.size(), 40u);
    EXPECT_LE(width(full), room());
    // One more character would be too wide, so typing stopped exactly at the limit and not early.
    EXPECT_GT(width(full + "0"), room());
    // A refused character brings no EN_CHANGE.
    EXPECT_EQ(changes(), full.size());

    s_commands.clear();
    // The full box is tried in three ways: typing at the end, pasting, and typing at the start.
    // Neither text nor notifications may change.
    run(typed("1"));
    m_backend->set_clipboard_text("1");
    run(keys({'V'}, false, true));
    run(keys({VK_HOME}));
    run(typed("1"));
    EXPECT_EQ(text_of(m_edit), full);
    EXPECT_EQ(changes(), 0u);

    // A paste that does not fit is refused whole, not cut to fit.
    DestroyWindow(m_parent);
    make_edit();
    // One character more than the box takes. The text has to stay empty, although all but the last
    // character would be a candidate for a shortened paste.
    m_backend->set_clipboard_text("1" + full);
    run(keys({'V'}, false, true));
    EXPECT_EQ(text_of(m_edit), "");
}

TEST_F(EditTest, APasteLongerThanOneTextExtentIsRefused) {
    make_edit();
    // GetTextExtent measures at most 0x7FFF characters; a longer line must not pass as narrow.
    for (size_t length : {size_t{0x8000}, size_t{40000}}) {
        SCOPED_TRACE(length);
        // Both lengths are above 0x7FFF. Squeezed into a signed 16-bit count they would turn
        // negative, 40000 into -25536, and could pass for a narrow text.
        m_backend->set_clipboard_text(std::string(length, '1'));
        run(keys({'V'}, false, true));
        EXPECT_EQ(GetWindowTextLength(m_edit), 0);
    }
    EXPECT_EQ(changes(), 0u);
}

TEST_F(EditTest, SetWindowTextTakesTheTextAsGivenWithTheCaretAtTheStart) {
    make_edit();
    std::string wide(40, '0');
    EXPECT_TRUE(SetWindowText(m_edit, wide.c_str()));
    EXPECT_EQ(text_of(m_edit), wide);
    // A text set by the program is reported as well, once for the whole text and not once for each
    // character.
    EXPECT_EQ(changes(), 1u);

    EXPECT_TRUE(SetWindowText(m_edit, "0.25"));
    // The caret is at the start after SetWindowText, so the 9 lands in front.
    run(typed("9"));
    EXPECT_EQ(text_of(m_edit), "90.25");
    EXPECT_EQ(GetWindowTextLength(m_edit), 5);
}

TEST_F(EditTest, TheCreationTextIsTheStartingText) {
    make_edit("0.5");
    // Without End the caret would still be at the start and the result would be "10.5".
    run(keys({VK_END}));
    run(typed("1"));
    EXPECT_EQ(text_of(m_edit), "0.51");
}

TEST_F(EditTest, AClickPlacesTheCaretAtTheNearestBoundary) {
    struct Case {
        const char* name;
        // A function and not a fixed point, because at() measures with the DC of a box that is
        // made later, in the loop.
        std::function<Point(EditTest&)> where;
        const char* after_typing_9;
    };
    const Case kCases[] = {
        {"on a boundary", [](EditTest& t) { return t.at("0."); }, "0.925"},
        {"just short of one",
         [](EditTest& t) {
             // One pixel left of the boundary after "0.2" is still nearest to it, so the 9 goes in
             // before the 5.
             return Point{t.at("0.2").x - 1, 20};
         },
         "0.295"},
        {"left of the text",
         [](EditTest&) {
             return Point{kEdit.left + 1, 20};
         },
         "90.25"},
        {"past the end",
         [](EditTest&) {
             return Point{kEdit.right - 2, 20};
         },
         "0.259"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        make_edit("0.25");
        run([&](HeadlessBackend& b) { b.click(c.where(*this)); });
        run(typed("9"));
        EXPECT_EQ(text_of(m_edit), c.after_typing_9);
        DestroyWindow(m_parent);
    }
}

TEST_F(EditTest, DraggingSelectsAndAClickTakesTheFocus) {
    make_edit("0.25");
    HWND other = make_child("button", "", BS_PUSHBUTTON, {0, 40, 10, 45}, 1);
    // Moves the focus off the box, so that the press below has to bring it back.
    SetFocus(other);
    pump();
    run([&](HeadlessBackend& b) {
        // The drag starts at boundary 1 and is released at boundary 3, which selects ".2"; typing
        // x over it gives "0x5". Had the move after the release still counted, the selection would
        // be the leading "0" instead.
        b.mouse_down(at("0"));
        b.mouse_move(at("0.2"));
        b.mouse_move({99, 20}); // outside the box, still held: to the end
        b.mouse_move(at("0.2"));
        b.mouse_up(at("0.2"));
        b.mouse_move(at("")); // released: no longer selecting
    });
    EXPECT_EQ(GetFocus(), m_edit);
    run(typed("x"));
    EXPECT_EQ(text_of(m_edit), "0x5");
}

// The small box: border, white, and a caret one pixel wide at the text's start.
std::string empty_box_art(int w, int h, int cell, bool caret) {
    // The caret is centred in the height of the box: a cell of 16 in a box of 20 would start at
    // row 2.
    int top = (h - cell) / 2;
    std::string art;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            bool in_caret = caret && x == kEditMargin && y >= top && y < top + cell;
            // Builds w * h characters row by row, the form expect_art reads. The || binds tighter
            // than the ?:, so either condition gives '#'.
            art += border || in_caret ? '#' : '.';
        }
    }
    return art;
}

TEST_F(EditTest, TheCaretShowsWhileFocusedOnly) {
    constexpr RECT kSmall = {10, 10, 22, 30};
    make_edit("", kSmall);
    // The caret is as tall as a text cell, so its height is asked of the control's DC and not
    // written down as a number.
    HDC hdc = GetDC(m_edit);
    int32_t cell = cell_height(hdc);
    ReleaseDC(m_edit, hdc);
    EXPECT_TRUE(expect_art(pixels(kSmall), empty_box_art(12, 20, cell, true).c_str()));
    SetFocus(m_parent);
    pump();
    EXPECT_TRUE(expect_art(pixels(kSmall), empty_box_art(12, 20, cell, false).c_str()));
}

size_t count(PixelsView v, uint32_t pixel) {
    size_t n = 0;
    for (int32_t y = 0; y < v.h; ++y) {
        for (int32_t x = 0; x < v.w; ++x) {
            n += v.at(x, y) == pixel ? 1 : 0;
        }
    }
    return n;
}

TEST_F(EditTest, TheSelectionIsShownInvertedWhileFocused) {
    make_edit();
    run(typed("0.25"));
    // A view into the parent's framebuffer, not a copy, so the counts below see each later repaint
    // without fetching it again.
    PixelsView box = pixels(kEdit);
    EXPECT_EQ(count(box, kSelectionPixel), 0u);
    run(keys({'A'}, false, true));
    size_t blue = count(box, kSelectionPixel);
    EXPECT_GT(blue, 0u);
    // The selection's band: from the text's start to its end, one cell high.
    RECT band = {kEditMargin, 0, kEditMargin + width("0.25"), 0};
    for (int32_t y = 1; y < box.h - 1; ++y) {
        for (int32_t x = band.left + 1; x < band.right; ++x) {
            if (box.at(x, y) == kSelectionPixel) {
                // 0 can mean "not found yet" because the scan starts at row 1. The top keeps the
                // first row with a selection pixel, while the bottom moves on to one past the
                // last.
                band.top = band.top ? band.top : y;
                band.bottom = y + 1;
            }
        }
    }
    size_t band_pixels = static_cast<size_t>((band.right - band.left) * (band.bottom - band.top));
    EXPECT_LT(blue, band_pixels); // the letters are white on it
    EXPECT_GT(count(box, 0xFFFFFF), 0u);
    SetFocus(m_parent);
    pump();
    EXPECT_EQ(count(box, kSelectionPixel), 0u);
}

TEST_F(EditTest, AWideTextFromTheProgramStaysInsideTheBorder) {
    make_edit();
    SetWindowText(m_edit, std::string(40, '0').c_str());
    // Takes the caret out of the picture, so that the dark pixels checked below come from the
    // border and the text.
    SetFocus(m_parent);
    pump();
    PixelsView box = pixels(kEdit);
    for (int32_t y = 1; y < box.h - 1; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        // The last column is the border, and the column before it must stay white, so no digit
        // reaches or overwrites the edge.
        EXPECT_EQ(box.at(box.w - 1, y), 0x000000u);
        EXPECT_EQ(box.at(box.w - 2, y), 0xFFFFFFu);
    }
    // Black pixels near the left side show that the text was drawn at all; an empty box would pass
    // the checks above. The rectangle leaves out the border, which is black too.
    EXPECT_GT(
        count(pixels({kEdit.left + 1, kEdit.top + 1, kEdit.left + 20, kEdit.bottom - 1}), 0x000000),
        0u);
}

TEST_F(EditTest, EditStylesBeyondALeftAlignedLineAreNotOffered) {
    make_parent(100, 45);
    // The style is refused outright: no window is made, and the refusal is counted as unsupported.
    EXPECT_EQ(make_child("edit", "", WS_BORDER | 0x0004 /* multi-line */, kEdit, kId), nullptr);
    EXPECT_TRUE(unsupported_since_setup());
}

} // namespace
} // namespace plat::controls::test
