// app/winmain.cpp: WinMain and the program's globals: one instance, the picture beside the
// program file, the main window in the middle of the screen, the message loop.
#include "app/bitmap_path.h"
#include "app/main_window.h"
#include "app/picture_report.h"
#include "picture/background_dib.h"

HINSTANCE g_hInstance = 0;
HWND g_hwndMain = 0;
char g_bitmapPath[kBitmapPathSize] = "";
HPALETTE g_palette = 0;

namespace {

const char kClassName[] = "MorvaneMain";
const int kMainWidth = 622;
const int kMainHeight = 321;

// The program file's path with its name replaced by BKGND.BMP; FALSE when it does not fit.
BOOL BuildBitmapPath() {
    const int length = GetModuleFileName(g_hInstance, g_bitmapPath, kBitmapPathSize);
    // A full buffer may hold a truncated path, which would name another folder.
    if (length <= 0 || length >= kBitmapPathSize - 1) {
        return FALSE;
    }
    return MakeBitmapPath(g_bitmapPath, kBitmapPathSize);
}

BOOL RegisterMainClass() {
    WNDCLASS wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = g_hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc);
}

HWND CreateMainWindow() {
    // Signed 16-bit halvings: a screen narrower than the window puts it partly off screen.
    const int left = static_cast<short>(GetSystemMetrics(SM_CXSCREEN)) / 2 - 310;
    const int top = static_cast<short>(GetSystemMetrics(SM_CYSCREEN)) / 2 - 156;
    return CreateWindow(kClassName, "Morvane", WS_POPUP | WS_VISIBLE, left, top, kMainWidth,
                        kMainHeight, 0, 0, g_hInstance, NULL);
}

void ReleaseResources() {
    DeleteObject(g_palette);
    g_palette = 0;
    g_background.Free();
}

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    g_hInstance = hInstance;
    if (hPrevInstance != 0) {
        // The running instance's main window, reached through the platform.
        BringWindowToTop(FindWindow(kClassName, NULL));
        return 0;
    }
    // Without its picture the program does not start; it says why and ends as it would.
    if (!BuildBitmapPath()) {
        ReportNoPicturePath();
        return 0;
    }
    if (!g_background.Load(g_bitmapPath)) {
        ReportPictureFault(g_bitmapPath, g_background.Fault());
        return 0;
    }
    g_palette = g_background.MakePalette();
    if (!RegisterMainClass()) {
        ReleaseResources();
        return 0;
    }
    g_hwndMain = CreateMainWindow();
    if (g_hwndMain == 0) {
        ReleaseResources();
        return 0;
    }
    ShowWindow(g_hwndMain, nCmdShow);
    UpdateWindow(g_hwndMain);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    ReleaseResources();
    return static_cast<int>(msg.wParam);
}
