// app/main_wnd_proc.cpp: MainWndProc: the children laid out at creation, the loop ended at
// destruction, everything else handed to MAINDLGPROC.
#include "app/main_window.h"

#include <cstdint>

namespace {

struct ChildControl {
    const char* className;
    const char* text;
    DWORD style;
    int id;
    int dx, dy; // from the client area's centre
    int width, height;
};

// In creation order; the edit box first, so that it can take the focus.
const ChildControl kChildren[] = {
    {"edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, IDC_COEFFICIENT, -200, 10, 80, 25},
    {"button", "Plot", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, IDC_PLOT, -250, 78, 80, 25},
    {"button", "Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, IDC_CLOSE, -140, 78, 80, 25},
    {"static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, IDC_GRAPH, 25, -110, 256, 220},
};

HWND CreateChild(HWND hwnd, const ChildControl& child, int cx, int cy) {
    return CreateWindow(child.className, child.text, child.style, cx + child.dx, cy + child.dy,
                        child.width, child.height, hwnd,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(child.id)), g_hInstance,
                        NULL);
}

void LayOutChildren(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int cx = static_cast<short>(client.right) / 2;
    const int cy = static_cast<short>(client.bottom) / 2;
    SetFocus(CreateChild(hwnd, kChildren[0], cx, cy));
    for (int i = 1; i < static_cast<int>(sizeof kChildren / sizeof kChildren[0]); ++i) {
        CreateChild(hwnd, kChildren[i], cx, cy);
    }
    SetSysModalWindow(hwnd);
}

} // namespace

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        LayOutChildren(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        if (MAINDLGPROC(hwnd, message, wParam, lParam)) {
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
