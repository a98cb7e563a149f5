// platform/controls/edit.cpp: the "edit" class, a single-line, left-aligned text box.
// Implemented:  [x] white box, 1-pixel black border with WS_BORDER, text in the DC's font
//               [x] a 1-pixel caret while focused, never blinking (an idle program wakes for
//               nothing)  [x] typing, Backspace, Delete, Left, Right, Home, End, Shift to
//               select, the selection inverted while focused  [x] Ctrl+A, Ctrl+C, Ctrl+X,
//               Ctrl+V and WM_COPY, WM_CUT, WM_PASTE on the backend's clipboard  [x] click and
//               drag to place the caret and select  [x] no horizontal scrolling: an edit that
//               would make the text wider than the box is refused  [x] EN_CHANGE, EN_SETFOCUS,
//               EN_KILLFOCUS  [x] grey text while disabled  [x] EM_GETSEL (positions past
//               65535 given as 65535)  [x] its text, caret and selection for the
//               accessibility model
// Left out (creation fails, reported):  [ ] every ES_ style but ES_LEFT (multi-line, centred,
//               password, scrolling, case, read-only)  [ ] word moves  [ ] undo
// Depends on: controls/edit_model.h, controls/controls_internal.h, backend/backend.h (the
//             clipboard), user/user.h (window_style)
#include "platform/backend/backend.h"
#include "platform/controls/controls_internal.h"
#include "platform/controls/edit_model.h"
#include "platform/diag.h"
#include "platform/user/user.h"

#include <algorithm>
#include <string>

namespace plat::controls {

namespace {

constexpr int32_t kMargin = kEditMargin;
constexpr DWORD kEditStyles = 0xFFFF; // the low word holds the ES_ styles

struct EditState {
    EditModel model;
    bool focused = false;
    bool dragging = false;
};

StateTable<EditState>& states() {
    static StateTable<EditState> table;
    return table;
}

EditState* find(HWND hwnd) {
    return states().find(hwnd);
}

struct Layout {
    RECT client{};
    int32_t text_top = 0;
    int32_t cell = 0;
    int32_t room = 0; // the widest text the box shows
};

Layout layout_of(HWND hwnd, HDC hdc) {
    Layout l;
    GetClientRect(hwnd, &l.client);
    l.cell = cell_height(hdc);
    l.text_top = (l.client.bottom - l.cell) / 2;
    l.room = l.client.right - 2 * kMargin;
    return l;
}

MeasureText measure_in(HDC hdc) {
    return [hdc](std::string_view text) { return text_width(hdc, text); };
}

bool shift_held() {
    return key_held(VK_SHIFT);
}

// USER keeps the text GetWindowText reads; the model's text is copied there after each edit.
void after_edit(HWND hwnd, const EditState& st, bool changed) {
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!changed) {
        return;
    }
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.model.text().c_str()));
    notify_parent(hwnd, EN_CHANGE);
}

bool insert(HWND hwnd, EditState& st, std::string_view chars) {
    WindowDc dc(hwnd);
    Layout l = layout_of(hwnd, dc.get());
    return st.model.insert(chars, measure_in(dc.get()), l.room);
}

void copy_selection(const EditState& st) {
    if (st.model.has_selection() && has_backend()) {
        backend().set_clipboard_text(st.model.selected());
    }
}

bool cut(EditState& st) {
    copy_selection(st);
    return st.model.erase_selection();
}

bool paste(HWND hwnd, EditState& st) {
    if (!has_backend()) {
        return false;
    }
    return insert(hwnd, st, paste_text(backend().clipboard_text()));
}

// The keys Ctrl makes commands of; false for any other.
bool on_control_key(HWND hwnd, EditState& st, WPARAM key, bool& changed) {
    switch (key) {
    case 'A':
        st.model.select_all();
        return true;
    case 'C':
        copy_selection(st);
        return true;
    case 'X':
        changed = cut(st);
        return true;
    case 'V':
        changed = paste(hwnd, st);
        return true;
    default:
        return false;
    }
}

void on_key_down(HWND hwnd, EditState& st, WPARAM key) {
    bool extend = shift_held();
    bool changed = false;
    if (key_held(VK_CONTROL) && on_control_key(hwnd, st, key, changed)) {
        after_edit(hwnd, st, changed);
        return;
    }
    switch (key) {
    case VK_BACK:
        changed = st.model.erase_back();
        break;
    case VK_DELETE:
        changed = st.model.erase_forward();
        break;
    case VK_LEFT:
        st.model.move_left(extend);
        break;
    case VK_RIGHT:
        st.model.move_right(extend);
        break;
    case VK_HOME:
        st.model.move_home(extend);
        break;
    case VK_END:
        st.model.move_end(extend);
        break;
    default:
        return;
    }
    after_edit(hwnd, st, changed);
}

void on_char(HWND hwnd, EditState& st, WPARAM wParam) {
    auto ch = static_cast<unsigned char>(wParam & 0xFF);
    // Control characters are keys handled at WM_KEYDOWN; Ctrl+letter is a command there.
    if (ch < 0x20 || ch == 0x7F || key_held(VK_CONTROL)) {
        return;
    }
    char c = static_cast<char>(ch);
    after_edit(hwnd, st, insert(hwnd, st, std::string_view(&c, 1)));
}

size_t boundary_at(HWND hwnd, const EditState& st, LPARAM lParam) {
    WindowDc dc(hwnd);
    return st.model.nearest_boundary(mouse_x(lParam) - kMargin, measure_in(dc.get()));
}

void on_button_down(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
    EditState* st = find(hwnd); // SetFocus ran other procedures
    if (!st) {
        return;
    }
    bool extend = (wParam & MK_SHIFT) != 0 || shift_held();
    st->model.place(boundary_at(hwnd, *st, lParam), extend);
    st->dragging = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void on_mouse_move(HWND hwnd, EditState& st, LPARAM lParam) {
    if (!st.dragging) {
        return;
    }
    size_t caret = st.model.caret();
    st.model.place(boundary_at(hwnd, st, lParam), true);
    if (st.model.caret() != caret) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Draws text[from, to) from x on and returns the x it ends at.
int32_t draw_run(HDC hdc, const std::string& text, size_t from, size_t to, int32_t x, int32_t y) {
    if (to <= from) {
        return x;
    }
    std::string_view run = std::string_view(text).substr(from, to - from);
    TextOut(hdc, x, y, run.data(), static_cast<int>(run.size()));
    return x + text_width(hdc, std::string_view(text).substr(0, to)) -
           text_width(hdc, std::string_view(text).substr(0, from));
}

// The characters that fit the box: a text set by the program may be wider. A prefix is never
// narrower than a shorter one, so the longest that fits is found by halving: a program's text
// of thousands of characters would otherwise be measured thousands of times per paint.
size_t shown_length(HDC hdc, const std::string& text, int32_t room) {
    size_t fits = 0;
    size_t wider = text.size() + 1;
    while (wider - fits > 1) {
        size_t mid = fits + (wider - fits) / 2;
        if (text_width(hdc, std::string_view(text).substr(0, mid)) > room) {
            wider = mid;
        } else {
            fits = mid;
        }
    }
    return fits;
}

void paint_text(HWND hwnd, HDC hdc, const EditState& st, const Layout& l) {
    const std::string& text = st.model.text();
    size_t shown = shown_length(hdc, text, l.room);
    bool selecting = st.focused && st.model.has_selection();
    size_t b = selecting ? std::min(st.model.sel_begin(), shown) : shown;
    size_t e = selecting ? std::min(st.model.sel_end(), shown) : shown;
    COLORREF ink = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ink);
    int32_t x = draw_run(hdc, text, 0, b, kMargin, l.text_top);
    if (e > b) {
        int32_t end = kMargin + text_width(hdc, std::string_view(text).substr(0, e));
        fill_rect(hdc, {x, l.text_top, end, l.text_top + l.cell}, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        x = draw_run(hdc, text, b, e, x, l.text_top);
        SetTextColor(hdc, ink);
    }
    draw_run(hdc, text, e, shown, x, l.text_top);
}

void on_paint(HWND hwnd, const EditState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) {
        return;
    }
    Layout l = layout_of(hwnd, hdc);
    fill_rect(hdc, l.client, GetSysColor(COLOR_WINDOW));
    paint_text(hwnd, hdc, st, l);
    if (st.focused) {
        size_t caret = std::min(st.model.caret(), shown_length(hdc, st.model.text(), l.room));
        int32_t x = kMargin + text_width(hdc, std::string_view(st.model.text()).substr(0, caret));
        fill_rect(hdc, {x, l.text_top, x + 1, l.text_top + l.cell}, GetSysColor(COLOR_WINDOWTEXT));
    }
    if (user::window_style(hwnd) & WS_BORDER) {
        frame_rect(hdc, l.client, 1, GetSysColor(COLOR_WINDOWFRAME));
    }
    EndPaint(hwnd, &ps);
}

LRESULT on_create(HWND hwnd) {
    if (DWORD es = user::window_style(hwnd) & kEditStyles; es != ES_LEFT) {
        unsupported("edit: styles 0x%04lx", static_cast<unsigned long>(es));
        return -1;
    }
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    states().make(hwnd).model.set_text(text);
    return 0;
}

void on_focus(HWND hwnd, EditState& st, bool focused) {
    st.focused = focused;
    st.dragging = st.dragging && focused;
    InvalidateRect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT on_set_text(HWND hwnd, LPARAM lParam) {
    LRESULT stored = DefWindowProc(hwnd, WM_SETTEXT, 0, lParam);
    EditState* st = find(hwnd);
    if (!stored || !st) {
        return stored;
    }
    const char* text = reinterpret_cast<const char*>(lParam);
    st->model.set_text(text ? text : "");
    InvalidateRect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, EN_CHANGE);
    return stored;
}

// The 16-bit result holds positions up to 65535; a longer text from the program saturates.
LRESULT selection_of(const EditState& st) {
    auto word = [](size_t pos) { return static_cast<WORD>(std::min<size_t>(pos, 0xFFFF)); };
    return static_cast<LRESULT>(MAKELONG(word(st.model.sel_begin()), word(st.model.sel_end())));
}

// The messages that need the control's record; false when the record or the message is not ours.
bool on_edit_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* st = find(hwnd);
    if (!st) {
        return false;
    }
    switch (message) {
    case WM_PAINT:
        on_paint(hwnd, *st);
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        on_focus(hwnd, *st, message == WM_SETFOCUS);
        return true;
    case WM_KEYDOWN:
        on_key_down(hwnd, *st, wParam);
        return true;
    case WM_CHAR:
        on_char(hwnd, *st, wParam);
        return true;
    case WM_LBUTTONDOWN:
        on_button_down(hwnd, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, *st, lParam);
        return true;
    case WM_LBUTTONUP:
        st->dragging = false;
        return true;
    case WM_COPY:
        copy_selection(*st);
        return true;
    case WM_CUT:
        after_edit(hwnd, *st, cut(*st));
        return true;
    case WM_PASTE:
        after_edit(hwnd, *st, paste(hwnd, *st));
        return true;
    default:
        return false;
    }
}

} // namespace

bool describe_edit(HWND hwnd, user::ControlFacts& facts) noexcept {
    const EditState* st = find(hwnd);
    if (!st) {
        return false;
    }
    facts.role = AccessibleRole::TextField;
    facts.focusable = true;
    facts.value = st->model.text();
    facts.caret = st->model.caret();
    facts.selection_begin = st->model.sel_begin();
    facts.selection_end = st->model.sel_end();
    return true;
}

size_t live_edit_states() {
    return states().size();
}

LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_CREATE:
        return on_create(hwnd);
    case WM_DESTROY:
        states().drop(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETTEXT:
        return on_set_text(hwnd, lParam);
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers the whole client area
    case EM_GETSEL: {
        EditState* st = find(hwnd);
        return st ? selection_of(*st) : 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        if (on_edit_message(hwnd, message, wParam, lParam)) {
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat::controls
