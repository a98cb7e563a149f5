// platform/user/user_internal.h: the USER records and tables, shared by the files of user/.
//
// Windows are plain records in one handle table; a top-level window owns the framebuffer its
// children draw into. Every entry point re-looks a record up after it has called a window
// procedure, since the procedure may have destroyed that window (or others).
#pragma once

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/handles.h"
#include "platform/surface.h"
#include "platform/user/dirty_rects.h"
#include "platform/user/user.h"
#include "platform/win16.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::user {

// Not in the interface header: the program never asks for it, but invalidation honours it.
constexpr DWORD kClipChildren = 0x02000000L;
// Frame sizes past this are refused before any framebuffer is allocated. The largest screens
// made are 7680 x 4320: a window may span one with room to spare, and its framebuffer stays
// within 256 MiB (8192 x 8192 x 4 bytes), which a program on a 16-bit platform never needs.
constexpr int32_t kMaxWindowSide = 8192;

struct ClassRec {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HINSTANCE instance = nullptr;
    bool text_field = false; // its windows take typed text (ClassTraits)
    DescribeControl describe = nullptr;
};

// A text a window drew with DrawText or TextOut (user/drawn_text.cpp), in its client
// coordinates: gdi::TextNote, kept until painted over.
struct DrawnText {
    AccessibleId id = 0;
    Rect layout;
    Rect ink;
    std::string text;
    bool stale = false; // under a paint that has not drawn it again (yet)
};

struct WindowRec {
    Handle self = 0;
    std::string class_name;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    std::string text;
    DWORD style = 0;
    HINSTANCE instance = nullptr;
    Handle parent = 0;            // 0: a top-level window
    std::vector<Handle> children; // bottom to top
    int id = 0;                   // a child's id (the menu argument of CreateWindow)
    Rect rect; // top-level: screen coordinates; child: its parent's client coordinates
    bool visible = false;
    bool enabled = true;
    bool destroying = false;
    bool text_field = false; // of a class whose windows take typed text: the edit box
    // What its class says of it for the accessibility model (ClassTraits).
    DescribeControl describe = nullptr;

    // The accessibility model's (user/accessible.h): the text drawn into the window, and the
    // name and description a host gave it.
    std::vector<DrawnText> drawn_text;
    std::string accessible_name;
    std::string accessible_description;

    // Top-level windows only.
    std::shared_ptr<Surface> framebuffer;
    SurfaceId surface = 0;
    bool topmost = false;
    DirtyRects dirty; // framebuffer coordinates: what changed since it was last presented
    // The host shows the framebuffer as last presented; when not (never presented, shown again,
    // uncovered), the next present is of the whole framebuffer.
    bool host_current = false;
    uint64_t next_present_us = 0;  // paced: not presented again before this
    std::vector<Rect> text_fields; // as last given to the backend (set_text_fields)
    bool message_box = false;
    bool remote = false; // a stand-in for a window of another running instance

    // Client coordinates; one bounding rectangle stands for the whole update region.
    Rect update;
    bool erase = false;
};

struct UserState {
    HandleTable<WindowRec> windows{HandleKind::Window};
    std::vector<ClassRec> classes;
    std::vector<Handle> z_order; // local top-level windows, bottom to top
    Handle focus = 0;
    Handle capture = 0;
    Handle sys_modal = 0;
    SurfaceId host_focus = 0; // the surface last given the host's keyboard focus
    // The character of the key stroke that closed a message box: a host that reports it apart
    // from the key (text input) would otherwise type it into the window the focus went back to.
    uint8_t swallow_char = 0;
};

UserState& state();

// windows.cpp / classes.cpp
// CreateWindow's arguments, and what the interface has no way to say.
struct NewWindow {
    LPCSTR class_name = nullptr;
    LPCSTR name = nullptr;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    // A top-level message box: topmost, and taking input while a system-modal window shuts the
    // other top-level windows out.
    bool message_box = false;
};
HWND create_window(const NewWindow& n);
WindowRec* lookup_window(HWND hwnd);
WindowRec* lookup_window(Handle handle);
inline HWND to_hwnd(Handle handle) {
    return to_api<HWND>(handle);
}
WindowRec* top_level_of(WindowRec* w);
bool is_ancestor_or_self(Handle ancestor, Handle handle);
const ClassRec* find_class(const char* name);
bool equal_ignoring_case(const std::string& a, const char* b);
Size client_size(const WindowRec& w);
// Surface coordinates of the window's client (0, 0) within its top-level framebuffer.
Point client_origin(const WindowRec& w);
// What of the client area can be drawn, in framebuffer coordinates (empty when hidden).
Rect drawable_clip(const WindowRec& w);
// A window takes input only when it and its ancestors are enabled and no system-modal window
// or open message box shuts its top-level window out.
bool accepts_input(WindowRec* w);
bool top_level_blocked(const WindowRec& top);

// queue.cpp
struct Queued {
    MSG msg{};
    bool input = false;
    bool shift = false;
    bool ctrl = false;
    uint8_t ch = 0; // a WM_KEYDOWN's control character, for TranslateMessage
};
void queue_message(const Queued& q);
void purge_messages_of(Handle handle);
void clear_queue();
// Waits (presenting first) for the next message; never returns without one.
void next_message(MSG& msg);
// Like next_message, but gives up (false) once the clock reaches deadline_us.
bool next_message_until(MSG& msg, uint64_t deadline_us);
// Takes a message that is ready now without waiting or presenting; false when there is none.
bool take_ready_message(MSG& msg);
void clear_key_state();

// input.cpp
void queue_input(const InputEvent& ev);
// screen_change.cpp: the top-level windows moved from a screen of size `from` onto one of
// size `to`: the centred stay centred, and the rest are moved inside where they fit.
void fit_to_screen(Size from, Size to);

// paint.cpp
void invalidate(WindowRec& w, Rect client, bool erase);
bool take_paint(MSG& msg);
// What DCs still handed out have drawn, marked dirty.
void collect_dc_drawing();

// drawn_text.cpp
// The text observer of a DC handed out for a window (gdi::observe_text; context: its handle).
void note_drawn_text(uintptr_t window, const gdi::TextNote& note);
// A paint of `client` begins: what the window drew there is gone unless the paint draws it
// again before it ends.
void begin_repainting_text(WindowRec& w, Rect client);
void end_repainting_text(WindowRec& w);

// accessible_tree.cpp, accessible_report.cpp
AccessibleTree build_accessible_tree();
// At each present: the model's changes since the last report, to a host that takes them.
void report_accessible_changes();
void forget_accessible_reports();
// msgbox.cpp: the text of a message box window (null for any other).
const std::string* message_box_text(Handle window);

// present.cpp
// Presents what changed of every shown top-level window whose frame interval has passed.
void present_dirty_surfaces();
// When the loop must wake at the latest for a present held back by the frame interval, given
// its next wake otherwise (UINT64_MAX: no present is waiting).
uint64_t next_present_deadline(uint64_t next_wake);
// The next present of w's top-level window includes `area` (framebuffer coordinates), or the
// whole framebuffer.
void mark_dirty(WindowRec& w, Rect area);
void mark_dirty(WindowRec& w);
// The host has lost what it showed of w's top-level window: the next present is whole.
void present_whole(WindowRec& w);
void fill_client(WindowRec& w, Rect client, uint32_t pixel);
// The pixel a class brush stands for; false when the class has none (or one we cannot fill).
bool brush_pixel(HBRUSH brush, uint32_t& pixel);
void release_dcs_of(Handle handle);
// text_fields.cpp: tells the backend where the top-level window's edit boxes take input, when
// that has changed since it last did.
void report_text_fields(WindowRec& top);
// WM_ERASEBKGND's default: 1 when the class brush was laid over what the DC may draw.
LRESULT erase_background(WindowRec& w, HDC hdc);

// timers.cpp
bool take_due_timer(MSG& msg, uint64_t now_us);
// Whether the window's live timer `id` was set with this procedure.
bool timer_has_proc(Handle window, UINT id, TIMERPROC proc);
uint64_t next_timer_deadline();
void kill_timers_of(Handle handle);
void clear_timers();

// find.cpp
void forget_proxies();

// focus.cpp
void drop_focus_of(Handle handle); // the window is going: focus, capture, system-modal
void make_topmost(WindowRec& top);
// The host's keyboard focus follows ours: to the surface of the focus window's top-level
// window, when that is not where the host's focus already is (or went away with its surface).
void follow_focus_on_host();
// icon.cpp: the program's icon given to a new top-level surface, if the program has one.
void give_program_icon(SurfaceId surface);

} // namespace plat::user
