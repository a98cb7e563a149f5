// platform/controls/button.cpp: the "button" class, push buttons.
// Implemented:  [x] BS_PUSHBUTTON and BS_DEFPUSHBUTTON (a 2-pixel black frame)  [x] 3-D face:
//               light grey, white top-left highlight, dark grey bottom-right shadow, black
//               frame  [x] centred text in the DC's font, grey while disabled  [x] pressed look
//               (shadow top-left, text one pixel down and right) while the mouse is held inside
//               [x] BN_CLICKED when released inside  [x] focus on click, a dotted focus
//               rectangle around the text  [x] Space pressed and released clicks it
//               [x] a push button, the default one marked, for the accessibility model
// Left out (creation fails, reported):  [ ] check boxes, radio buttons, group boxes, owner
//               drawn  [ ] mnemonics ('&' is drawn as is)  [ ] Enter for the default button (no
//               dialog keyboard handling)
// Depends on: controls/controls_internal.h, user/user.h (window_style)
#include "platform/controls/controls_internal.h"
#include "platform/diag.h"
#include "platform/user/user.h"

#include <algorithm>
#include <string>

namespace plat::controls {

namespace {

constexpr DWORD kButtonTypeMask = 0x000F;

struct ButtonState {
    bool focused = false;
    bool tracking = false; // the left button went down on this control and is still held
    bool inside = false;   // while tracking: the mouse is over the control
    bool space = false;    // Space is held
};

StateTable<ButtonState>& states() {
    static StateTable<ButtonState> table;
    return table;
}

ButtonState* find(HWND hwnd) {
    return states().find(hwnd);
}

bool looks_pressed(const ButtonState& st) {
    return (st.tracking && st.inside) || st.space;
}

void paint_face(HDC hdc, RECT r, bool pressed) {
    fill_rect(hdc, r, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        fill_rect(hdc, {r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW));
        fill_rect(hdc, {r.left, r.top + 1, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    fill_rect(hdc, {r.left, r.top, r.right - 1, r.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    fill_rect(hdc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    fill_rect(hdc, {r.left, r.bottom - 2, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
    fill_rect(hdc, {r.right - 2, r.top, r.right, r.bottom - 2}, GetSysColor(COLOR_BTNSHADOW));
}

// Every other pixel along the inside of r.
void dotted_frame(HDC hdc, const RECT& r) {
    for (LONG x = r.left; x < r.right; x += 2) {
        fill_rect(hdc, {x, r.top, x + 1, r.top + 1}, GetSysColor(COLOR_WINDOWTEXT));
        fill_rect(hdc, {x, r.bottom - 1, x + 1, r.bottom}, GetSysColor(COLOR_WINDOWTEXT));
    }
    for (LONG y = r.top + 2; y < r.bottom - 1; y += 2) {
        fill_rect(hdc, {r.left, y, r.left + 1, y + 1}, GetSysColor(COLOR_WINDOWTEXT));
        fill_rect(hdc, {r.right - 1, y, r.right, y + 1}, GetSysColor(COLOR_WINDOWTEXT));
    }
}

std::string text_of(HWND hwnd) {
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void paint_label(HWND hwnd, HDC hdc, const RECT& face, const ButtonState& st) {
    std::string text = text_of(hwnd);
    int32_t offset = looks_pressed(st) ? 1 : 0;
    int32_t w = text_width(hdc, text);
    int32_t h = cell_height(hdc);
    int32_t x = (face.left + face.right - w) / 2 + offset;
    int32_t y = (face.top + face.bottom - h) / 2 + offset;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    if (st.focused && !text.empty()) { // nothing to surround without a label
        RECT around{x - 2, y, x + w + 2, y + h};
        RECT inside = inset(face, 2);
        dotted_frame(hdc, {std::max(around.left, inside.left), std::max(around.top, inside.top),
                           std::min(around.right, inside.right),
                           std::min(around.bottom, inside.bottom)});
    }
}

void on_paint(HWND hwnd, const ButtonState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) {
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    int frame = (user::window_style(hwnd) & kButtonTypeMask) == BS_DEFPUSHBUTTON ? 2 : 1;
    frame_rect(hdc, client, frame, GetSysColor(COLOR_WINDOWFRAME));
    RECT face = inset(client, frame);
    paint_face(hdc, face, looks_pressed(st));
    paint_label(hwnd, hdc, face, st);
    EndPaint(hwnd, &ps);
}

// The released look reaches the screen before the parent hears of the click, which may open
// a modal box or destroy the button.
void click(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    notify_parent(hwnd, BN_CLICKED);
}

void on_button_down(HWND hwnd) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
    ButtonState* st = find(hwnd); // SetFocus ran other procedures
    if (!st) {
        return;
    }
    st->tracking = true;
    st->inside = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void on_mouse_move(HWND hwnd, ButtonState& st, LPARAM lParam) {
    if (!st.tracking) {
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    int32_t x = mouse_x(lParam);
    int32_t y = mouse_y(lParam);
    bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom;
    if (inside != st.inside) {
        st.inside = inside;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void on_button_up(HWND hwnd, ButtonState& st, LPARAM lParam) {
    if (!st.tracking) {
        return;
    }
    on_mouse_move(hwnd, st, lParam);
    bool clicked = st.inside;
    st.tracking = false;
    st.inside = false;
    if (clicked && !st.space) {
        click(hwnd);
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void on_key(HWND hwnd, ButtonState& st, WPARAM key, bool down) {
    if (key != VK_SPACE || st.space == down) {
        return;
    }
    st.space = down;
    if (!down && !st.tracking) {
        click(hwnd);
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void on_focus(HWND hwnd, ButtonState& st, bool focused) {
    st.focused = focused;
    if (!focused) {
        st.space = false; // a Space released elsewhere clicks nothing
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT on_create(HWND hwnd) {
    DWORD type = user::window_style(hwnd) & kButtonTypeMask;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
        unsupported("button: type %lu", static_cast<unsigned long>(type));
        return -1;
    }
    states().make(hwnd);
    return 0;
}

bool on_button_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* st = find(hwnd);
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
    case WM_LBUTTONDOWN:
        on_button_down(hwnd);
        return true;
    case WM_MOUSEMOVE:
        on_mouse_move(hwnd, *st, lParam);
        return true;
    case WM_LBUTTONUP:
        on_button_up(hwnd, *st, lParam);
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
        on_key(hwnd, *st, wParam, message == WM_KEYDOWN);
        return true;
    default:
        return false;
    }
}

} // namespace

bool describe_button(HWND hwnd, user::ControlFacts& facts) noexcept {
    if (!find(hwnd)) {
        return false;
    }
    facts.role = AccessibleRole::PushButton;
    facts.focusable = true;
    facts.is_default = (user::window_style(hwnd) & kButtonTypeMask) == BS_DEFPUSHBUTTON;
    return true;
}

size_t live_button_states() {
    return states().size();
}

LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_CREATE:
        return on_create(hwnd);
    case WM_DESTROY:
        states().drop(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETTEXT: {
        LRESULT stored = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return stored;
    }
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers the whole client area
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        if (on_button_message(hwnd, message, wParam, lParam)) {
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat::controls
