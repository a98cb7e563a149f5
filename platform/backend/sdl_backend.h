// platform/backend/sdl_backend.h: the SDL2 backend's state, shared by its files: windows and
// present (sdl_windows.cpp, sdl_present.cpp), input (sdl_input.cpp), the wait (sdl_wait.cpp), the
// rest (sdl_backend.cpp); the AT-SPI bridge is behind sdl_atk.h.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/fd_watcher.h"
#include "platform/backend/sdl_atk.h"
#include "platform/backend/window_manager.h"

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace plat::sdl {

// What the wait knows of the display connection.
struct DisplayConnection {
    int fd = -1; // -1: the video driver has none we know
    // X11: the events Xlib has read already (XEventsQueued, QueuedAlready), which a poll() of
    // the descriptor cannot see. Null elsewhere: then every wait pumps SDL's events.
    void* x_display = nullptr;
    int (*x_events_queued)(void*, int) = nullptr;
};

// A desktop's windows, with a window manager's icons and focus, and descriptors to wait on.
class SdlBackend final : public Backend, public FdWatcher, public WindowManager {
public:
    explicit SdlBackend(int scale) : m_scale(scale) {}
    ~SdlBackend() override;

    SurfaceId create_surface(Rect frame, SurfaceFlags flags, std::string_view title) override;
    void destroy_surface(SurfaceId id) override;
    void move_surface(SurfaceId id, Rect frame) override;
    void show_surface(SurfaceId id, bool visible) override;
    void set_title(SurfaceId id, std::string_view title) override;
    void raise_surface(SurfaceId id) override;
    void set_topmost(SurfaceId id, bool topmost) override;
    void present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) override;
    uint64_t frame_interval_us() override;
    bool wait_input(uint64_t deadline_us, InputEvent& out) override;
    uint64_t now_us() override;
    std::string clipboard_text() override;
    void set_clipboard_text(std::string_view text) override;
    Size screen_size() override;
    FdWatcher* fd_watcher() override { return this; }
    WindowManager* window_manager() override { return this; }
    AccessibilitySink* accessibility() override { return m_atk.get(); }
    // The bridge to AT-SPI, when the desktop has accessibility on (sdl_atk.h).
    void start_accessibility();
    // FdWatcher (sdl_wait.cpp), WindowManager (sdl_windows.cpp).
    void watch_fd(int fd) override;
    void unwatch_fd(int fd) override;
    void set_icon(SurfaceId id, PixelsView argb) override;
    void focus_surface(SurfaceId id) override;

private:
    struct HostWindow {
        SDL_Window* window;
        SurfaceFlags flags;
        // The window surface last presented to, and its size: another holds none of our pixels.
        SDL_Surface* presented_to = nullptr;
        Size presented_size{};
    };
    // The host's pixels are m_scale times the layer's, each way.
    int to_host(int32_t layer) const { return layer * m_scale; }
    int32_t to_layer(int host) const;
    SDL_Window* window_of(SurfaceId id) const;
    void convert_scaled(PixelsView from, Rect r, SDL_Surface* to);
    SurfaceId surface_of(uint32_t sdl_window_id) const;
    // Input: SDL's events to the layer's, queued in m_pending.
    void translate(const SDL_Event& e);
    void translate_window_event(const SDL_WindowEvent& e);
    void translate_key(const SDL_KeyboardEvent& e);
    void translate_text(const char* utf8);
    void push_mouse(InputKind kind, uint32_t window_id, int x, int y);
    // The wait.
    bool drain_sdl();
    bool may_have_events();
    bool poll_watched(int timeout_ms, InputEvent& out);
    void keep_topmost_focused();

    int m_scale = 1;
    std::vector<uint32_t> m_scaled_row; // present's scratch row at the host's scale
    std::map<SurfaceId, HostWindow> m_windows;
    SurfaceId m_next_id = 1;
    std::deque<InputEvent> m_pending;
    std::vector<SDL_Rect> m_update_rects; // present's, kept to spare an allocation a frame
    std::vector<int> m_fds;
    std::unique_ptr<AtkBridge> m_atk; // null: no accessibility bus
    int m_display_fd = -1;
    DisplayConnection m_display;
    bool m_display_readable = true; // the last poll found the descriptor readable
    uint64_t m_last_pump_us = 0;
    bool m_focus_lost = false;
    uint64_t m_last_refocus_us = 0;
    uint64_t m_counter_hz = SDL_GetPerformanceFrequency();
    uint64_t m_counter_start = SDL_GetPerformanceCounter();
};

// The display connection is gone: says so on stderr and ends the process with exit code 1,
// running no destructor (they would talk to the dead connection).
[[noreturn]] void display_lost();

DisplayConnection connect_display(SDL_Window* window);

} // namespace plat::sdl
