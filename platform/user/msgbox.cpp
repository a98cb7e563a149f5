// platform/user/msgbox.cpp: MessageBox, a modal box drawn by the layer.
// Implemented:  [x] MB_OK: a box centred on the screen with a caption bar, the text (DrawText,
//                   word-broken and centred) and an OK button of the predefined "button" class
//               [x] Enter, Space, Escape, a click on OK or the desktop's close end it: IDOK
//               [x] the owner's top-level window disabled meanwhile; the box's loop is the
//                   ordinary next_message(), so timers and paints reach every window
//               [x] a WM_QUIT taken inside the loop ends the box and is posted again
//               [x] the owner re-enabled and the focus given back after
//               [x] open_message_box(): the box, front first, for a program's driver
//               [x] its text for the accessibility model (message_box_text)
//               [x] MB_ICONSTOP (MB_ICONHAND): a red disc with a white cross left of the text
// Left out (failure value, reported once):  [ ] other buttons (MB_OKCANCEL ...) and icons
//               [ ] moving the box
// Depends on: user/queue.cpp (next_message), gdi (DrawText, GetTextExtent), controls ("button"),
//             user/sys_color.cpp (the colour scheme)
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;
using namespace plat::user;

constexpr char kBoxClass[] = "#MessageBox";
constexpr int kCaptionHeight = 20;
constexpr int kFrame = 1;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kMinTextWidth = 160;
constexpr int kMaxTextWidth = 480;
// The stop icon's square, and the room it takes left of the text.
constexpr int kIconSide = 32;
constexpr int kIconRoom = kIconSide + kMargin;
constexpr uint32_t kStopRed = 0xE81123;
constexpr uint32_t kStopCross = 0xFFFFFF;

struct Box {
    Handle window = 0;
    std::string text;
    bool stop_icon = false;
    bool done = false;
};
std::vector<Box*> g_boxes; // open boxes, innermost last

Box* box_of(HWND hwnd) {
    for (Box* b : g_boxes) {
        if (b->window == from_api(hwnd)) {
            return b;
        }
    }
    return nullptr;
}

// A disc of kIconSide pixels, one span per row, and a cross of two bands: the mark that says
// the program cannot go on.
void paint_stop_icon(WindowRec& w, int left, int top) {
    constexpr int r2 = kIconSide * kIconSide; // (2r)^2, in doubled coordinates
    for (int y = 0; y < kIconSide; ++y) {
        const int dy = 2 * y + 1 - kIconSide;
        int half = 0;
        while ((2 * half + 1) * (2 * half + 1) + dy * dy <= r2) {
            ++half;
        }
        fill_client(
            w, {left + kIconSide / 2 - half, top + y, left + kIconSide / 2 + half, top + y + 1},
            kStopRed);
    }
    for (int i = 9; i < kIconSide - 9; ++i) {
        fill_client(w, {left + i - 1, top + i - 1, left + i + 2, top + i + 2}, kStopCross);
        fill_client(w,
                    {left + kIconSide - i - 2, top + i - 1, left + kIconSide - i + 1, top + i + 2},
                    kStopCross);
    }
}

void paint_box(HWND hwnd, const Box& box) {
    WindowRec* w = lookup_window(hwnd);
    PAINTSTRUCT ps;
    if (!w || !BeginPaint(hwnd, &ps)) {
        return;
    }
    int width = w->rect.width();
    int height = w->rect.height();
    const uint32_t frame = gdi::to_pixel(GetSysColor(COLOR_WINDOWFRAME));
    fill_client(*w, {0, 0, width, kFrame}, frame);
    fill_client(*w, {0, height - kFrame, width, height}, frame);
    fill_client(*w, {0, 0, kFrame, height}, frame);
    fill_client(*w, {width - kFrame, 0, width, height}, frame);
    RECT caption{kFrame, kFrame, width - kFrame, kFrame + kCaptionHeight};
    fill_client(*w, {caption.left, caption.top, caption.right, caption.bottom},
                gdi::to_pixel(GetSysColor(COLOR_ACTIVECAPTION)));
    SetBkMode(ps.hdc, TRANSPARENT);
    SetTextColor(ps.hdc, GetSysColor(COLOR_CAPTIONTEXT));
    DrawText(ps.hdc, w->text.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SetTextColor(ps.hdc, GetSysColor(COLOR_WINDOWTEXT));
    const int text_left = kFrame + kMargin + (box.stop_icon ? kIconRoom : 0);
    RECT body{text_left, kFrame + kCaptionHeight + kMargin, width - kFrame - kMargin,
              height - kFrame - 2 * kMargin - kButtonHeight};
    if (box.stop_icon) {
        paint_stop_icon(*w, kFrame + kMargin, body.top);
    }
    DrawText(ps.hdc, box.text.c_str(), -1, &body, DT_WORDBREAK | DT_CENTER);
    EndPaint(hwnd, &ps);
}

bool ends_box(WPARAM key) {
    return key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE;
}

// What the closing key stroke types, which a host may report apart from the key.
uint8_t char_of(WPARAM key) {
    switch (key) {
    case VK_RETURN:
        return '\r';
    case VK_SPACE:
        return ' ';
    default:
        return 0x1B;
    }
}

LRESULT CALLBACK box_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = box_of(hwnd);
    switch (message) {
    case WM_PAINT:
        if (box) {
            paint_box(hwnd, *box);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (box && LOWORD(wParam) == IDOK) {
            box->done = true;
        }
        return 0;
    case WM_CLOSE:
        if (box) {
            box->done = true;
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool ensure_box_class() {
    if (find_class(kBoxClass)) {
        return true;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = box_proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kBoxClass;
    return RegisterClass(&wc) != FALSE;
}

// The text's size in the default font, broken to fit no wider than kMaxTextWidth.
Size measure_text(const char* text, const char* caption) {
    auto scratch = std::make_shared<Surface>(kMaxTextWidth, 1);
    HDC dc = gdi::create_dc(scratch, {0, 0}, scratch->view().bounds());
    if (!dc) {
        return {kMinTextWidth, kCaptionHeight};
    }
    int len = static_cast<int>(std::strlen(text));
    int text_width = LOWORD(GetTextExtent(dc, text, len));
    int caption_width = LOWORD(GetTextExtent(dc, caption, static_cast<int>(std::strlen(caption))));
    int width = std::clamp(std::max(text_width, caption_width), kMinTextWidth, kMaxTextWidth);
    RECT r{0, 0, width, 0x7FFF};
    int height = DrawText(dc, text, -1, &r, DT_WORDBREAK | DT_CENTER);
    gdi::delete_dc(dc);
    return {width, std::max(height, 1)};
}

HWND create_box(Box& box, const char* caption) {
    if (!ensure_box_class()) {
        return nullptr;
    }
    Size text = measure_text(box.text.c_str(), caption);
    if (box.stop_icon) {
        text.h = std::max(text.h, kIconSide);
    }
    Size screen = backend().screen_size();
    int width = text.w + 2 * (kFrame + kMargin) + (box.stop_icon ? kIconRoom : 0);
    int height = 2 * kFrame + kCaptionHeight + 3 * kMargin + text.h + kButtonHeight;
    HWND hwnd = create_window({.class_name = kBoxClass,
                               .name = caption,
                               .style = WS_POPUP | WS_VISIBLE,
                               .x = (screen.w - width) / 2,
                               .y = (screen.h - height) / 2,
                               .width = width,
                               .height = height,
                               .message_box = true});
    if (!hwnd) {
        return nullptr;
    }
    box.window = from_api(hwnd);
    CreateWindow("button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                 (width - kButtonWidth) / 2, height - kFrame - kMargin - kButtonHeight,
                 kButtonWidth, kButtonHeight, hwnd, reinterpret_cast<HMENU>(IDOK), nullptr,
                 nullptr);
    return hwnd;
}

// The box's loop: the ordinary one, with the keys that end the box caught first (wherever the
// focus is inside the box, as a dialog's keyboard handling would).
// Returns the code of a WM_QUIT that ended it, if one did.
std::optional<int> run_box(HWND hwnd, Box& box) {
    while (!box.done && IsWindow(hwnd)) {
        MSG msg;
        next_message(msg);
        if (msg.message == WM_QUIT) {
            return static_cast<int>(msg.wParam);
        }
        if (msg.message == WM_KEYDOWN && ends_box(msg.wParam) &&
            is_ancestor_or_self(box.window, from_api(msg.hwnd))) {
            box.done = true;
            state().swallow_char = char_of(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return std::nullopt;
}

} // namespace

const std::string* plat::user::message_box_text(Handle window) {
    const Box* box = box_of(to_hwnd(window));
    return box ? &box->text : nullptr;
}

// Looked for among the windows, not the boxes' loops, so that a box window outliving its loop
// would still be found.
HWND plat::user::open_message_box() {
    const std::vector<Handle>& z = state().z_order;
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        const WindowRec* w = lookup_window(*it);
        if (w && w->message_box && !w->destroying) {
            return to_hwnd(w->self);
        }
    }
    return nullptr;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) noexcept {
    if (type != MB_OK && type != MB_ICONSTOP) {
        unsupported("MessageBox: type 0x%x (only MB_OK, with or without MB_ICONSTOP)", type);
        return 0;
    }
    if ((owner && !IsWindow(owner)) || !has_backend()) {
        return 0;
    }
    WindowRec* top = top_level_of(lookup_window(owner));
    HWND owner_top = top && !top->remote ? to_hwnd(top->self) : nullptr;
    HWND old_focus = GetFocus();
    Box box;
    box.text = text ? text : "";
    box.stop_icon = type == MB_ICONSTOP;
    g_boxes.push_back(&box);
    HWND hwnd = create_box(box, caption ? caption : "");
    if (!hwnd) {
        std::erase(g_boxes, &box);
        return 0;
    }
    bool reenable = owner_top && !EnableWindow(owner_top, FALSE);
    BringWindowToTop(hwnd);
    SetFocus(hwnd);
    std::optional<int> quit = run_box(hwnd, box);
    DestroyWindow(hwnd);
    std::erase(g_boxes, &box);
    if (reenable && IsWindow(owner_top)) {
        EnableWindow(owner_top, TRUE);
    }
    if (HWND refocus = IsWindow(old_focus) ? old_focus : owner_top) {
        SetFocus(refocus);
    }
    if (quit) {
        PostQuitMessage(*quit);
    }
    return IDOK;
}
