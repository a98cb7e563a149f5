// platform/user/user.h: what the rest of the layer and the tests ask of USER besides the
// interface calls: a clean slate, running the loop to a point of the clock, the open message
// box, a window's style, framebuffer and surface.
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/backend/backend.h"
#include "platform/surface.h"
#include "platform/win16/user.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat::user {

// Destroys every window (WM_DESTROY is still sent), timer and class, the predefined ones too,
// clears the queue and the last quit code, and starts the rest of USER's state (focus, capture,
// key state ...) afresh. Call it before replacing the backend, and plat::start_layer()
// (platform/start.h) after it for the predefined classes.
void reset();

// Dispatches everything ready now (posted and input messages, paints, due timers) without
// waiting, then presents. True when anything was dispatched. Stops at a WM_QUIT.
bool dispatch_pending();

// Runs the loop as GetMessage + TranslateMessage + DispatchMessage would until the clock
// reaches t_us. False when a WM_QUIT ended it first (its code is then quit_code()).
bool run_until(uint64_t t_us);

// The exit code of the last WM_QUIT taken by dispatch_pending() or run_until().
std::optional<int> quit_code();

// Timers set and not yet killed, for a check of a program's timers.
size_t live_timers();
// The message box open now (the innermost, when one was opened behind another); null when none
// is. The box's class is the layer's own, so a program's driver finds it here, not by name.
HWND open_message_box();

// What a control of the layer's own classes says of itself for the accessibility model
// (user/accessible.h); USER knows the rest (text, place, visibility, enabled state, focus).
struct ControlFacts {
    AccessibleRole role = AccessibleRole::Graphic;
    bool focusable = false;
    bool is_default = false;
    // A text field's text, caret and selection (AccessibleObject's fields).
    std::string value;
    size_t caret = 0;
    size_t selection_begin = 0;
    size_t selection_end = 0;
};
// Fills in the facts of one window of the class; false when it has none to give.
using DescribeControl = bool (*)(HWND hwnd, ControlFacts& facts) noexcept;

// What the layer's own classes (controls/) are, beyond what a WNDCLASS can say.
struct ClassTraits {
    // Its windows take typed text: a host with an on-screen keyboard brings it up over them
    // (user/text_fields.cpp).
    bool text_field = false;
    // What its windows are in the accessibility model; null: a window of it is read through
    // the text drawn into it, as a program's own windows are.
    DescribeControl describe = nullptr;
};
// RegisterClass, with the class's traits.
BOOL register_layer_class(const WNDCLASS& wc, ClassTraits traits);

// The style bits given to CreateWindow; 0 for a bad handle. The layer's controls read their
// styles here: the interface has no GetWindowLong, and WM_CREATE carries no CREATESTRUCT.
DWORD window_style(HWND hwnd);

// A top-level window's framebuffer and backend surface (null / 0 for a child or bad handle).
std::shared_ptr<Surface> framebuffer_of(HWND hwnd);
SurfaceId surface_of(HWND hwnd);

} // namespace plat::user
