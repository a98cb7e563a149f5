// tools/layer-demo/layer_demo.cpp: the demo's window and its controls.
#include "tools/layer-demo/layer_demo.h"

#include <cstdio>
#include <cstring>

namespace layer_demo {

namespace {

// Runs one popup window with four child controls. DemoMain registers the class, creates the window
// and pumps messages; DemoWndProc builds the children on WM_CREATE and answers the two buttons.
// g_instance has to be set before the main CreateWindow, because WM_CREATE arrives inside that
// call and MakeChild already reads it. g_hwnd is filled only once creation has returned, and
// WM_DESTROY sets it back to 0.
HWND g_hwnd = 0;
HINSTANCE g_instance = 0;

constexpr int kBtnFace = 15;

// The rectangle holds edges, not a size: kEditRect, 20 to 140 by 20 to 45, becomes 120 x 25. For a
// child window the menu argument carries the control id.
HWND MakeChild(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), g_instance, NULL);
}

void OnCreate(HWND hwnd) {
    HWND edit = MakeChild(hwnd, "edit", "", WS_BORDER, kEditRect, kIdEdit);
    MakeChild(hwnd, "button", "Show", BS_DEFPUSHBUTTON, kShowRect, kIdShow);
    MakeChild(hwnd, "button", "Quit", BS_PUSHBUTTON, kQuitRect, kIdQuit);
    MakeChild(hwnd, "static", "", SS_WHITERECT, kPanelRect, kIdPanel);
    SetFocus(edit);
}

void OnShow(HWND hwnd) {
    char text[128];
    GetWindowText(GetDlgItem(hwnd, kIdEdit), text, sizeof text);
    std::printf("text: %s\n", text);
    std::fflush(stdout);
}

LRESULT CALLBACK DemoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_COMMAND:
        // The edit box reports its own changes through WM_COMMAND too; its id matches neither
        // branch, so they are ignored.
        if (LOWORD(wParam) == kIdShow) {
            OnShow(hwnd);
        } else if (LOWORD(wParam) == kIdQuit) {
            // Destroying the window brings WM_DESTROY, whose quit message ends the loop in
            // DemoMain.
            DestroyWindow(hwnd);
        }
        return 0;
    case WM_DESTROY:
        g_hwnd = 0;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

HWND MainWindow() {
    return g_hwnd;
}

int PASCAL DemoMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR /*cmdLine*/, int cmdShow) {
    g_instance = instance;
    if (prevInstance) {
        HWND first = FindWindow(kClassName, NULL);
        std::printf("second start: %s\n", first && BringWindowToTop(first) ? "raised" : "alone");
        std::fflush(stdout);
        return 0;
    }
    WNDCLASS wc;
    std::memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = DemoWndProc;
    wc.hInstance = instance;
    // A class brush given as a system colour is the index plus one, here 16, so that index 0
    // differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(kBtnFace + 1));
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) {
        return 1;
    }
    g_hwnd = CreateWindow(kClassName, "Layer demo", WS_POPUP, kFrame.left, kFrame.top,
                          kFrame.right - kFrame.left, kFrame.bottom - kFrame.top, NULL, NULL,
                          instance, NULL);
    if (!g_hwnd) {
        return 1;
    }
    ShowWindow(g_hwnd, cmdShow);
    UpdateWindow(g_hwnd);
    MSG msg;
    // GetMessage returns 0 on WM_QUIT, leaving the PostQuitMessage code in wParam.
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace layer_demo
