// platform/controls/controls_internal.h: what the files of controls/ share: the window
// procedures and small drawing helpers over the interface.
// Implemented:  [x] filled rectangles and frames (the GDI's own fill)  [x] per-window state
//               [x] text measuring  [x] notifying the parent  [x] mouse coordinates
// Depends on: win16.h, user/user.h (what a control says of itself)
#pragma once

#include "platform/user/user.h"
#include "platform/win16.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

namespace plat::controls {

LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
// What each says of itself for the accessibility model (user::ClassTraits::describe).
bool describe_edit(HWND hwnd, user::ControlFacts& facts) noexcept;
bool describe_button(HWND hwnd, user::ControlFacts& facts) noexcept;
bool describe_static(HWND hwnd, user::ControlFacts& facts) noexcept;
size_t live_edit_states();
size_t live_button_states();

// A control class's state of each of its windows, made at WM_CREATE and dropped at WM_DESTROY
// (the interface offers no window extra bytes). Entries stay put while others are added.
template <class State>
class StateTable {
public:
    State* find(HWND hwnd) {
        auto it = m_states.find(key(hwnd));
        return it == m_states.end() ? nullptr : &it->second;
    }
    // The window's state, made afresh.
    State& make(HWND hwnd) { return m_states[key(hwnd)] = State{}; }
    void drop(HWND hwnd) { m_states.erase(key(hwnd)); }
    size_t size() const { return m_states.size(); }

private:
    static uintptr_t key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }
    std::map<uintptr_t, State> m_states;
};

// From an edit control's client edge to its text: the border and a gap, the same on both
// sides, so the text may be the client width less twice this.
constexpr int32_t kEditMargin = 3;

// A window DC for the length of one operation.
class WindowDc {
public:
    // A null window gives no DC (GetDC(NULL) would be the screen).
    explicit WindowDc(HWND hwnd) : m_hwnd(hwnd), m_hdc(hwnd ? GetDC(hwnd) : nullptr) {}
    ~WindowDc() {
        if (m_hdc) {
            ReleaseDC(m_hwnd, m_hdc);
        }
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return m_hdc; }

private:
    HWND m_hwnd;
    HDC m_hdc;
};

// The DC a WM_ERASEBKGND carries, or the window's own when it carries none.
class EraseDc {
public:
    EraseDc(HWND hwnd, WPARAM wParam);
    HDC get() const { return m_given ? m_given : m_own.get(); }

private:
    HDC m_given;
    WindowDc m_own;
};

// Both paint [left, right) x [top, bottom) in one colour and leave the DC's pen as it was.
void fill_rect(HDC hdc, const RECT& r, COLORREF color);
// A frame `thickness` pixels wide along the inside of r.
void frame_rect(HDC hdc, const RECT& r, int thickness, COLORREF color);
RECT inset(const RECT& r, int by);

int32_t text_width(HDC hdc, std::string_view text);
int32_t cell_height(HDC hdc);

// Sends WM_COMMAND with the control's id and the code to its parent, if it has one. The parent
// may destroy the control before this returns: callers touch no record of it afterwards.
void notify_parent(HWND control, UINT code);

inline int32_t mouse_x(LPARAM lParam) {
    return static_cast<int16_t>(LOWORD(lParam));
}
inline int32_t mouse_y(LPARAM lParam) {
    return static_cast<int16_t>(HIWORD(lParam));
}
inline bool key_held(int virtual_key) {
    return GetKeyState(virtual_key) < 0;
}

} // namespace plat::controls
