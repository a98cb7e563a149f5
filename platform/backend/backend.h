// platform/backend/backend.h: what the layer needs from the host, and nothing more.
//
// A backend owns the host's windows ("surfaces", one per top-level window), input, the clock
// and the clipboard. Everything above it (windows, messages, painting, timers, controls) is the
// layer's own code, so the headless backend runs exactly the code the SDL2 backend (and the
// browser's, web_backend.h) runs. Only backend/sdl_*.cpp see SDL.
//
// Every backend implements the core below. What only some hosts have is a capability, a small
// interface a backend hands out (null when its host has none), asked for where it is used:
//     if (FdWatcher* fds = backend().fd_watcher()) { fds->watch_fd(fd); }
#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace plat {

using SurfaceId = uint32_t; // 0 is never a surface

struct SurfaceFlags {
    bool visible = true;
    bool topmost = false; // stays above the desktop's other windows (system-modal stand-in)
};

enum class InputKind {
    None,
    MouseMove,
    MouseDown, // left button
    MouseUp,
    KeyDown,
    KeyUp,
    Char,    // a character typed, in the interface's 8-bit character set (text input)
    Expose,  // the host uncovered the surface: its pixels must be painted again
    Close,   // the desktop asks the window to close
    FdReady, // a descriptor given to FdWatcher::watch_fd() is readable
    // The screen's size changed from screen_from to screen_to (a page's viewport resized or
    // turned): the layer moves its top-level windows onto the new screen, as Windows would.
    ScreenChanged,
};

struct InputEvent {
    InputKind kind = InputKind::None;
    SurfaceId surface = 0; // mouse, Expose, Close: the surface it belongs to
    Point pos{};           // mouse: the surface's client coordinates
    int key = 0;           // KeyDown, KeyUp: virtual key (VK_*, 'A'..'Z', '0'..'9')
    // Char: the character. KeyDown: the control character the stroke types, if any (no text
    // input carries those); a printable one follows its KeyDown as a Char.
    uint8_t ch = 0;
    bool shift = false; // modifier state with the event
    bool ctrl = false;
    int fd = -1;        // FdReady
    Size screen_from{}; // ScreenChanged
    Size screen_to{};
};

class FdWatcher;         // backend/fd_watcher.h: descriptors that wake the wait (the desktop's)
class TextFields;        // backend/text_fields.h: where typing goes (a page's on-screen keyboard)
class WindowManager;     // backend/window_manager.h: a desktop's icons and keyboard focus
class AccessibilitySink; // backend/accessibility.h: the layer's model for assistive tools

class Backend {
public:
    virtual ~Backend() = default;

    // frame: screen coordinates of the window, which has no decoration: frame = client area.
    // title: what the desktop calls the window (task lists), in the interface's 8-bit set.
    virtual SurfaceId create_surface(Rect frame, SurfaceFlags flags, std::string_view title) = 0;
    virtual void destroy_surface(SurfaceId id) = 0;
    virtual void move_surface(SurfaceId id, Rect frame) = 0;
    virtual void show_surface(SurfaceId id, bool visible) = 0;
    virtual void set_title(SurfaceId id, std::string_view title) = 0;
    // Back from minimised, to the top, and the desktop asked to make it the active window.
    virtual void raise_surface(SurfaceId id) = 0;
    // Keeps the surface above the desktop's other windows (or lets it go back among them).
    virtual void set_topmost(SurfaceId id, bool topmost) = 0;
    // Shows what changed of the surface's pixels: `changed` (client coordinates, within
    // client_area, which is frame-sized) is taken from client_area, the rest of the surface
    // stays as last presented. The layer's first present of a surface, and the first after
    // the host lost its pixels (Expose, shown again), covers the whole client area.
    virtual void present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) = 0;
    // The shortest time between two presents of a surface worth making (0: present whenever
    // the layer is idle); changes in between are presented together.
    virtual uint64_t frame_interval_us() { return 0; }

    // Blocks until an input event or until the monotonic clock reaches deadline_us
    // (UINT64_MAX: no deadline). true with `out` filled, false when the deadline came first.
    virtual bool wait_input(uint64_t deadline_us, InputEvent& out) = 0;
    virtual uint64_t now_us() = 0; // monotonic microseconds

    virtual std::string clipboard_text() = 0;
    virtual void set_clipboard_text(std::string_view text) = 0;
    virtual Size screen_size() = 0;

    // The capabilities: null where the host has none. Each lives as long as the backend.
    virtual FdWatcher* fd_watcher() { return nullptr; }
    virtual TextFields* text_fields() { return nullptr; }
    virtual WindowManager* window_manager() { return nullptr; }
    virtual AccessibilitySink* accessibility() { return nullptr; }
};

// The backend in use; set once by the entry procedure (or a test) before any window exists.
Backend& backend();
bool has_backend();
void set_backend(std::unique_ptr<Backend> backend);

} // namespace plat
