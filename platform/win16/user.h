// platform/win16/user.h: USER: windows, messages, painting, timers, controls, message box.
#pragma once

#include "platform/win16/types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_USER 0x0400

// Key and mouse state in wParam of the mouse messages.
#define MK_LBUTTON 0x0001
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60 // VK_NUMPAD1 .. VK_NUMPAD9 follow
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
// The punctuation keys, named by what they type on a US keyboard.
#define VK_OEM_1 0xBA // ; :
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF // / ?
#define VK_OEM_3 0xC0 // ` ~
#define VK_OEM_4 0xDB // [ {
#define VK_OEM_5 0xDC // \ |
#define VK_OEM_6 0xDD // ] }
#define VK_OEM_7 0xDE // ' "

short GetKeyState(int virtualKey) noexcept; // high bit set while the key is down

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// Window classes.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define IDC_ARROW ((LPCSTR)32512)

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // 0: the window is never erased
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

BOOL RegisterClass(const WNDCLASS* wndClass) noexcept;
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) noexcept;

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_BORDER 0x00800000L
#define WS_CAPTION 0x00C00000L
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define SS_WHITERECT 0x00000006L
#define ES_LEFT 0x00000000L

// Notification codes, in the high word of a WM_COMMAND wParam.
#define BN_CLICKED 0
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// Edit control messages. EM_GETSEL: the selection's start in the low word of the result and
// the position after its last character in the high word.
#define EM_GETSEL (WM_USER + 0)

// A child's id is passed as its menu. WM_COMMAND has the Win32 layout: the id in
// LOWORD(wParam), the notification code in HIWORD(wParam), the control's handle in lParam.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) noexcept;
BOOL DestroyWindow(HWND hwnd) noexcept;
BOOL IsWindow(HWND hwnd) noexcept;

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
BOOL ShowWindow(HWND hwnd, int command) noexcept; // TRUE when it was visible before
BOOL UpdateWindow(HWND hwnd) noexcept;
BOOL BringWindowToTop(HWND hwnd) noexcept;
HWND SetSysModalWindow(HWND hwnd) noexcept;
BOOL EnableWindow(HWND hwnd, BOOL enable) noexcept; // TRUE when it was disabled before
BOOL IsWindowEnabled(HWND hwnd) noexcept;
HWND SetFocus(HWND hwnd) noexcept; // the window that had the focus
HWND GetFocus() noexcept;
HWND GetParent(HWND hwnd) noexcept;
HWND GetDlgItem(HWND parent, int id) noexcept;
int GetDlgCtrlID(HWND hwnd) noexcept; // a child's id; 0 for a top-level or bad window
BOOL GetClientRect(HWND hwnd, LPRECT rect) noexcept;
BOOL GetWindowRect(HWND hwnd, LPRECT rect) noexcept; // screen coordinates

// The system colours, for GetSysColor and, plus one, as a class background brush.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
DWORD GetSysColor(int index) noexcept; // a COLORREF; 0 for an index that is none of these

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
int GetSystemMetrics(int index) noexcept;

int GetWindowText(HWND hwnd, LPSTR buffer, int count) noexcept;
int GetWindowTextLength(HWND hwnd) noexcept;
BOOL SetWindowText(HWND hwnd, LPCSTR text) noexcept;

// Messages and the loop.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
void PostQuitMessage(int exitCode) noexcept;
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) noexcept; // 0 for WM_QUIT
BOOL TranslateMessage(const MSG* msg) noexcept;
LRESULT DispatchMessage(const MSG* msg) noexcept;

// Timers.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc) noexcept; // 0 on failure
BOOL KillTimer(HWND hwnd, UINT id) noexcept;

// Painting.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) noexcept;
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) noexcept;
HDC GetDC(HWND hwnd) noexcept;
int ReleaseDC(HWND hwnd, HDC hdc) noexcept; // 1 when released
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) noexcept;
BOOL ValidateRect(HWND hwnd, const RECT* rect) noexcept;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) noexcept;

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) noexcept; // height

// The message box.
#define MB_OK 0x0000
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_APPLMODAL 0x0000
#define IDOK 1
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) noexcept;

// The program's entry procedure, which the program defines and the layer calls.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

// A top-level window of the class (and title, when not null), in this program or in another
// running instance of it (reached through the layer's per-user instance channel); 0 when none.
HWND FindWindow(LPCSTR className, LPCSTR windowName) noexcept;
