// app/paint_main_window.cpp: what the main window shows besides its controls and the graph:
// the picture, the instructions, the "Please Wait" notice and the "Range Error" box.
#include "app/main_window.h"
#include "picture/background_dib.h"

void PaintMainWindow(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    g_background.Paint(hdc, NULL, NULL, g_palette);
    SetBkMode(hdc, TRANSPARENT);
    RECT first = {50, 56, 250, 120};
    DrawText(hdc, "Type the selection coefficient and click the Plot button.", -1, &first,
             DT_WORDBREAK);
    RECT second = {50, 126, 250, 200};
    DrawText(hdc, "This should be a number between 0.00 and 1.00.", -1, &second, DT_WORDBREAK);
    EndPaint(hwnd, &ps);
}

void ShowPleaseWait(HWND hwndPanel) {
    if (hwndPanel == 0) {
        return;
    }
    InvalidateRect(hwndPanel, NULL, TRUE);
    UpdateWindow(hwndPanel);
    HDC hdc = GetDC(hwndPanel);
    RECT panel;
    GetClientRect(hwndPanel, &panel);
    DrawText(hdc, "Please Wait", -1, &panel, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ReleaseDC(hwndPanel, hdc);
}

int ShowRangeError(HWND hwndOwner) {
    return MessageBox(hwndOwner, "Please enter a value between 0.00 and 1.00", "Range Error",
                      MB_OK);
}
