// tests/platform/user/drawn_text_test.cpp: the text windows draw, as the accessibility model
// reads it: kept per window while it shows, taken away by a paint that does not draw it again,
// replaced at its place, and naming the edit box it stands above or left of.
#include "platform/user/accessible.h"
#include "tests/platform/user/user_fixture.h"
#include "tests/support/accessible_rows.h"

#include <cstring>
#include <string>
#include <vector>

namespace morvane::test {
namespace {

struct Text {
    const char* text;
    RECT rect;
};

class DrawnText : public UserTest {
protected:
    // A window whose paint draws `texts` (DrawText, word-broken).
    HWND painting_window() {
        on[WM_PAINT] = [this](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            for (const Text& t : texts) {
                RECT r = t.rect;
                DrawText(hdc, t.text, -1, &r, DT_WORDBREAK);
            }
            EndPaint(hwnd, &ps);
            return 0;
        };
        HWND hwnd = popup({0, 0, 400, 300});
        plat::user::dispatch_pending();
        return hwnd;
    }
    static std::vector<const plat::AccessibleObject*> static_texts(const plat::AccessibleTree& t) {
        std::vector<const plat::AccessibleObject*> out;
        for (const plat::AccessibleObject& o : t.objects) {
            if (o.role == plat::AccessibleRole::StaticText) {
                out.push_back(&o);
            }
        }
        return out;
    }
    static std::vector<std::string> read() {
        std::vector<std::string> names;
        const plat::AccessibleTree tree = plat::user::accessible_tree();
        for (const plat::AccessibleObject* o : static_texts(tree)) {
            names.push_back(o->name);
        }
        return names;
    }
    static plat::AccessibleId first_id() {
        const plat::AccessibleTree tree = plat::user::accessible_tree();
        const auto texts = static_texts(tree);
        return texts.empty() ? 0 : texts.front()->id;
    }

    std::vector<Text> texts;
};

constexpr RECT kTop{10, 10, 200, 40};
constexpr RECT kBottom{10, 200, 200, 230};

TEST_F(DrawnText, APaintLeavesWhatItDrawsAndWhatItDidNotCover) {
    const struct {
        const char* name;
        std::vector<Text> first;  // the first paint's texts
        RECT invalidated;         // then this is invalidated
        std::vector<Text> second; // and the paint after draws these
        std::vector<std::string> read;
        bool same_id; // the first text read keeps the id it had
    } cases[] = {
        {"drawn again", {{"Top", kTop}}, {0, 0, 400, 300}, {{"Top", kTop}}, {"Top"}, true},
        {"another text at its place",
         {{"Top", kTop}},
         {0, 0, 400, 300},
         {{"Other", kTop}},
         {"Other"},
         true},
        {"painted over, not drawn again",
         {{"Top", kTop}, {"Bottom", kBottom}},
         {0, 190, 400, 300},
         {{"Top", kTop}},
         {"Top"},
         true},
        {"outside the update region",
         {{"Top", kTop}, {"Bottom", kBottom}},
         {0, 190, 400, 300},
         {},
         {"Top"},
         true},
        {"read top to bottom",
         {{"Bottom", kBottom}, {"Top", kTop}},
         {0, 0, 0, 0},
         {},
         {"Top", "Bottom"},
         true},
        {"blanks at its place", {{"Top", kTop}}, {0, 0, 400, 300}, {{"   ", kTop}}, {}, false},
        {"a new place", {{"Top", kTop}}, {0, 0, 400, 300}, {{"Top", kBottom}}, {"Top"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        texts = c.first;
        HWND hwnd = painting_window();
        const plat::AccessibleId id = first_id();
        texts = c.second;
        InvalidateRect(hwnd, &c.invalidated, TRUE);
        plat::user::dispatch_pending();
        EXPECT_EQ(read(), c.read);
        EXPECT_EQ(first_id() == id, c.same_id);
        DestroyWindow(hwnd);
    }
}

// Text drawn through GetDC outside a paint stays until a paint covers it; TextOut's is
// its cell, DrawText's its lines' cells, in the surface's coordinates.
TEST_F(DrawnText, EachCallsTextIsWhereItsCellsAre) {
    HWND hwnd = popup({50, 40, 400, 300});
    plat::user::dispatch_pending(); // its first paint, which would cover what is drawn before
    HDC hdc = GetDC(hwnd);
    TextOut(hdc, 10, 20, "Hi", 2);
    const DWORD hi = GetTextExtent(hdc, "Hi", 2);
    RECT box{100, 100, 300, 160};
    DrawText(hdc, "Centred", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const DWORD centred = GetTextExtent(hdc, "Centred", 7);
    ReleaseDC(hwnd, hdc);
    plat::user::dispatch_pending();
    const plat::AccessibleTree tree = plat::user::accessible_tree();
    const auto read = static_texts(tree);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->name, "Hi");
    EXPECT_EQ(read[0]->bounds, (plat::Rect{10, 20, 10 + LOWORD(hi), 20 + HIWORD(hi)}));
    EXPECT_EQ(read[0]->screen_bounds, read[0]->bounds.offset(50, 40));
    const int left = 100 + (200 - LOWORD(centred)) / 2;
    const int top = 100 + (60 - HIWORD(centred)) / 2;
    EXPECT_EQ(read[1]->name, "Centred");
    EXPECT_EQ(read[1]->bounds,
              (plat::Rect{left, top, left + LOWORD(centred), top + HIWORD(centred)}));
}

// A program's child window is no object: its text is read as its parent's. A control's own
// text (the button's label) is its name, a hidden window's is not read, and text drawn
// wholly outside the window does not show.
TEST_F(DrawnText, TextIsReadWhereItShows) {
    HWND top = popup({0, 0, 400, 300});
    HWND inner = child(top, 1, {0, 100, 400, 200});
    HWND hidden = child(top, 2, {0, 250, 400, 300}, 0);
    CreateWindow("button", "Press", WS_CHILD | WS_VISIBLE, 300, 10, 80, 25, top,
                 reinterpret_cast<HMENU>(3), nullptr, nullptr);
    plat::user::dispatch_pending();
    for (HWND hwnd : {top, inner, hidden}) {
        HDC hdc = GetDC(hwnd);
        const char* text = hwnd == top ? "Outer" : hwnd == inner ? "Inner" : "Hidden";
        TextOut(hdc, 10, 10, text, static_cast<int>(std::strlen(text)));
        TextOut(hdc, 500, 10, "Outside", 7);
        ReleaseDC(hwnd, hdc);
    }
    plat::user::dispatch_pending();
    EXPECT_EQ(accessible_rows(plat::user::accessible_tree()),
              (std::vector<std::string>{
                  "window 'probe' [focusable enabled]", "  static text 'Outer' [enabled]",
                  "  static text 'Inner' [enabled]", "  push button 'Press' [focusable enabled]"}));
}

TEST_F(DrawnText, AReplacedTextIsANameChangeAndAnErasedOneIsHidden) {
    texts = {{"Before", kTop}};
    HWND hwnd = painting_window();
    const size_t reports = hb().accessibility_reports().size();
    texts = {{"After", kTop}};
    InvalidateRect(hwnd, nullptr, TRUE);
    plat::user::dispatch_pending();
    texts = {};
    InvalidateRect(hwnd, nullptr, TRUE);
    plat::user::dispatch_pending();
    const auto& all = hb().accessibility_reports();
    ASSERT_EQ(all.size(), reports + 2);
    EXPECT_EQ(
        accessible_change_rows(all[reports - 1].tree, all[reports].tree, all[reports].changes),
        (std::vector<std::string>{"Name static text 'After'", "Bounds static text 'After'"}));
    EXPECT_EQ(
        accessible_change_rows(all[reports].tree, all[reports + 1].tree, all[reports + 1].changes),
        (std::vector<std::string>{"Hidden static text 'After'"}));
}

// The edit box at {100, 100, 180, 125} takes its name from the text whose rectangle lies
// nearest above it (overlapping it across) or left of it (overlapping it down).
TEST_F(DrawnText, AnEditBoxIsNamedByTheNearestTextAboveOrLeftOfIt) {
    const struct {
        const char* name;
        std::vector<Text> labels;
        const char* host_name;
        const char* field_name;
    } cases[] = {
        {"above", {{"Above", {100, 60, 300, 90}}}, nullptr, "Above"},
        {"left", {{"Left", {10, 105, 90, 120}}}, nullptr, "Left"},
        {"the nearer",
         {{"Above", {100, 60, 300, 70}}, {"Left", {10, 105, 90, 120}}},
         nullptr,
         "Left"},
        {"the nearer above",
         {{"Far", {100, 10, 300, 40}}, {"Near", {120, 50, 300, 90}}},
         nullptr,
         "Near"},
        {"reaching down beside it", {{"Beside", {50, 60, 250, 130}}}, nullptr, ""},
        {"below", {{"Below", {100, 140, 200, 160}}}, nullptr, ""},
        {"right", {{"Right", {200, 100, 300, 125}}}, nullptr, ""},
        {"above, not across", {{"Aside", {200, 60, 300, 90}}}, nullptr, ""},
        {"a host's name", {{"Above", {100, 60, 300, 90}}}, "Coefficient", "Coefficient"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        texts = c.labels;
        HWND hwnd = painting_window();
        HWND edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 100, 80, 25,
                                 hwnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        if (c.host_name) {
            plat::user::set_accessible_name(edit, c.host_name);
        }
        const plat::AccessibleTree tree = plat::user::accessible_tree();
        const plat::AccessibleObject* field = tree.find(plat::user::accessible_id(edit));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->role, plat::AccessibleRole::TextField);
        EXPECT_EQ(field->name, c.field_name);
        DestroyWindow(hwnd);
    }
}

// Another window's text names nothing here: the box's own window has none.
TEST_F(DrawnText, AnotherWindowsTextNamesNothing) {
    texts = {{"Elsewhere", {100, 60, 300, 90}}};
    painting_window();
    HWND other = CreateWindow(kProbe, "other", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    HWND edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE, 100, 100, 80, 25, other,
                             reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    const plat::AccessibleTree tree = plat::user::accessible_tree();
    const plat::AccessibleObject* field = tree.find(plat::user::accessible_id(edit));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name, "");
}

} // namespace
} // namespace morvane::test
