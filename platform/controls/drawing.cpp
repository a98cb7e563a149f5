// platform/controls/drawing.cpp: the drawing and messaging helpers the controls share.
// Implemented:  [x] solid fills and frames (through the GDI's own fill: the interface offers no
//               brushes)  [x] text extents in the DC's font  [x] WM_COMMAND to the parent
// Left out:  [ ] patterned fills
// Depends on: controls/controls_internal.h, controls/controls.h (the WM_COMMAND layout)
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi.h"

namespace plat::controls {

EraseDc::EraseDc(HWND hwnd, WPARAM wParam)
    : m_given(reinterpret_cast<HDC>(wParam)), m_own(m_given ? nullptr : hwnd) {}

void fill_rect(HDC hdc, const RECT& r, COLORREF color) {
    gdi::fill_solid(hdc, Rect{r.left, r.top, r.right, r.bottom}, color);
}

void frame_rect(HDC hdc, const RECT& r, int thickness, COLORREF color) {
    LONG t = thickness;
    if (r.right - r.left <= 2 * t || r.bottom - r.top <= 2 * t) {
        fill_rect(hdc, r, color);
        return;
    }
    fill_rect(hdc, {r.left, r.top, r.right, r.top + t}, color);
    fill_rect(hdc, {r.left, r.bottom - t, r.right, r.bottom}, color);
    fill_rect(hdc, {r.left, r.top + t, r.left + t, r.bottom - t}, color);
    fill_rect(hdc, {r.right - t, r.top + t, r.right, r.bottom - t}, color);
}

RECT inset(const RECT& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

int32_t text_width(HDC hdc, std::string_view text) {
    // GetTextExtent refuses (0) a text longer than the 16-bit platform's int: such a text is
    // at least as wide as the widest extent it reports, or the width rule would let it in.
    constexpr size_t kMaxMeasured = 0x7FFF;
    if (text.empty()) {
        return 0;
    }
    if (text.size() > kMaxMeasured) {
        return 0xFFFF;
    }
    return LOWORD(GetTextExtent(hdc, text.data(), static_cast<int>(text.size())));
}

int32_t cell_height(HDC hdc) {
    constexpr int32_t kFallback = 16;
    int32_t height = HIWORD(GetTextExtent(hdc, "0", 1));
    return height > 0 ? height : kFallback;
}

void notify_parent(HWND control, UINT code) {
    HWND parent = GetParent(control);
    if (!parent) {
        return;
    }
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                reinterpret_cast<LPARAM>(control));
}

} // namespace plat::controls
