// platform/backend/sdl.cpp: the real backend over SDL2, one borderless window per surface.
// Implemented:  [x] windows at their frame, shown, hidden, raised; topmost ones always on top
//               [x] present by the window surface  [x] left button, motion, keys as VK codes
//               [x] typed text and the clipboard in the 8-bit set  [x] Expose and Close
//               [x] waiting in poll() on the display connection and the watched descriptors,
//                   no thread and no wake-up while idle (SDL_WaitEventTimeout as a fallback)
//               [x] system-modal stand-in: a topmost window takes the focus back when it loses
//                   it, at most every kRefocusGapUs, and nothing grabs pointer or keyboard
// Left out:  [ ] right and middle buttons, wheel  [ ] IME composition  [ ] window titles
// Depends on: SDL2 (and its X11 or Wayland connection), backend/ansi.h, backend/keys.h
#include "platform/backend/sdl.h"

#include "platform/backend/ansi.h"
#include "platform/backend/keys.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

// Xlib (through SDL_syswm.h) defines macros that would shadow names of ours.
#undef Expose
#undef None
#undef Bool
#undef Status

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <vector>

namespace plat {

namespace {

constexpr uint64_t kRefocusGapUs = 250'000;

int vk_for(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return 'A' + (sym - SDLK_a);
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return '0' + (sym - SDLK_0);
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return 0x61 + (sym - SDLK_KP_1); // VK_NUMPAD1..
    }
    switch (sym) {
    case SDLK_KP_0:
        return 0x60;
    case SDLK_KP_PERIOD:
        return 0x6E;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_PERIOD:
        return keys::kOemPeriod;
    case SDLK_MINUS:
        return keys::kOemMinus;
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return keys::kOemPlus;
    case SDLK_COMMA:
        return keys::kOemComma;
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    default:
        return 0;
    }
}

using WlGetFd = int (*)(void*);

// The display connection's descriptor, -1 when the video driver has none we know.
int display_fd(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        return -1;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        // SDL loads the Wayland client library itself; we ask it for the one call we need.
        void* library = SDL_LoadObject("libwayland-client.so.0");
        auto get_fd =
            library ? reinterpret_cast<WlGetFd>(SDL_LoadFunction(library, "wl_display_get_fd"))
                    : nullptr;
        return get_fd ? get_fd(info.info.wl.display) : -1;
    }
#endif
    return -1;
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override;

    SurfaceId create_surface(Rect frame, SurfaceFlags flags) override;
    void destroy_surface(SurfaceId id) override;
    void move_surface(SurfaceId id, Rect frame) override;
    void show_surface(SurfaceId id, bool visible) override;
    void raise_surface(SurfaceId id) override;
    void set_topmost(SurfaceId id, bool topmost) override;
    void present(SurfaceId id, PixelsView client_area) override;
    bool wait_input(uint64_t deadline_us, InputEvent& out) override;
    uint64_t now_us() override;
    void watch_fd(int fd) override;
    void unwatch_fd(int fd) override;
    std::string clipboard_text() override;
    void set_clipboard_text(std::string_view text) override;
    Size screen_size() override;

private:
    struct HostWindow {
        SDL_Window* window;
        SurfaceFlags flags;
    };
    SDL_Window* window_of(SurfaceId id) const;
    SurfaceId surface_of(uint32_t sdl_window_id) const;
    void translate(const SDL_Event& e);
    void translate_window_event(const SDL_WindowEvent& e);
    void translate_key(const SDL_KeyboardEvent& e);
    void translate_text(const char* utf8);
    void push_mouse(InputKind kind, uint32_t window_id, int x, int y);
    bool drain_sdl();
    bool poll_watched(int timeout_ms, InputEvent& out);
    void block_until(uint64_t deadline_us);
    void keep_topmost_focused();

    std::map<SurfaceId, HostWindow> m_windows;
    SurfaceId m_next_id = 1;
    std::deque<InputEvent> m_pending;
    std::vector<int> m_fds;
    int m_display_fd = -1;
    bool m_focus_lost = false;
    uint64_t m_last_refocus_us = 0;
    uint64_t m_counter_hz = SDL_GetPerformanceFrequency();
    uint64_t m_counter_start = SDL_GetPerformanceCounter();
};

SdlBackend::~SdlBackend() {
    for (auto& [id, w] : m_windows) {
        SDL_DestroyWindow(w.window);
    }
    SDL_Quit();
}

SDL_Window* SdlBackend::window_of(SurfaceId id) const {
    auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : it->second.window;
}

SurfaceId SdlBackend::surface_of(uint32_t sdl_window_id) const {
    for (const auto& [id, w] : m_windows) {
        if (SDL_GetWindowID(w.window) == sdl_window_id) {
            return id;
        }
    }
    return 0;
}

SurfaceId SdlBackend::create_surface(Rect frame, SurfaceFlags flags) {
    Uint32 sdl_flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (flags.topmost) {
        sdl_flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    // The first window is the program's main window: the only one the taskbar lists.
    if (!m_windows.empty()) {
        sdl_flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* window = SDL_CreateWindow("", frame.left, frame.top, std::max(frame.width(), 1),
                                          std::max(frame.height(), 1), sdl_flags);
    if (!window) {
        return 0;
    }
    if (m_display_fd < 0) {
        m_display_fd = display_fd(window);
    }
    SurfaceId id = m_next_id++;
    m_windows[id] = HostWindow{window, flags};
    if (flags.visible) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }
    return id;
}

void SdlBackend::destroy_surface(SurfaceId id) {
    if (SDL_Window* window = window_of(id)) {
        SDL_DestroyWindow(window);
        m_windows.erase(id);
    }
}

void SdlBackend::move_surface(SurfaceId id, Rect frame) {
    if (SDL_Window* window = window_of(id)) {
        SDL_SetWindowPosition(window, frame.left, frame.top);
        SDL_SetWindowSize(window, std::max(frame.width(), 1), std::max(frame.height(), 1));
    }
}

void SdlBackend::show_surface(SurfaceId id, bool visible) {
    if (SDL_Window* window = window_of(id)) {
        m_windows[id].flags.visible = visible;
        visible ? SDL_ShowWindow(window) : SDL_HideWindow(window);
    }
}

void SdlBackend::raise_surface(SurfaceId id) {
    if (SDL_Window* window = window_of(id)) {
        SDL_RaiseWindow(window);
    }
}

void SdlBackend::set_topmost(SurfaceId id, bool topmost) {
    if (auto it = m_windows.find(id); it != m_windows.end()) {
        it->second.flags.topmost = topmost;
        SDL_SetWindowAlwaysOnTop(it->second.window, topmost ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlBackend::present(SurfaceId id, PixelsView client_area) {
    SDL_Window* window = window_of(id);
    if (!window || !client_area.px || client_area.w <= 0 || client_area.h <= 0) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
        return;
    }
    int w = std::min(client_area.w, target->w);
    int h = std::min(client_area.h, target->h);
    // Our 0x00RRGGBB is SDL's RGB888; the conversion is a plain copy when the window's is too.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, client_area.px, client_area.stride * 4,
                      target->format->format, target->pixels, target->pitch);
    SDL_UpdateWindowSurface(window);
}

uint64_t SdlBackend::now_us() {
    unsigned __int128 ticks = SDL_GetPerformanceCounter() - m_counter_start;
    return static_cast<uint64_t>(ticks * 1'000'000u / m_counter_hz);
}

void SdlBackend::watch_fd(int fd) {
    if (fd >= 0 && std::find(m_fds.begin(), m_fds.end(), fd) == m_fds.end()) {
        m_fds.push_back(fd);
    }
}

void SdlBackend::unwatch_fd(int fd) {
    std::erase(m_fds, fd);
}

std::string SdlBackend::clipboard_text() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? ansi::from_utf8(text) : std::string();
    SDL_free(text);
    return out;
}

void SdlBackend::set_clipboard_text(std::string_view text) {
    SDL_SetClipboardText(ansi::to_utf8(text).c_str());
}

Size SdlBackend::screen_size() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {640, 480};
    }
    return {mode.w, mode.h};
}

void SdlBackend::push_mouse(InputKind kind, uint32_t window_id, int x, int y) {
    SurfaceId surface = surface_of(window_id);
    if (surface == 0) {
        return;
    }
    InputEvent ev;
    ev.kind = kind;
    ev.surface = surface;
    ev.pos = {x, y};
    SDL_Keymod mod = SDL_GetModState();
    ev.shift = (mod & KMOD_SHIFT) != 0;
    ev.ctrl = (mod & KMOD_CTRL) != 0;
    m_pending.push_back(ev);
}

void SdlBackend::translate_key(const SDL_KeyboardEvent& e) {
    int key = vk_for(e.keysym.sym);
    if (key == 0) {
        return;
    }
    InputEvent ev;
    ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    ev.key = key;
    ev.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    ev.ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    // Printable characters arrive as text input; a key stroke carries only control codes.
    uint8_t ch = keys::char_for_stroke(key, ev.shift, ev.ctrl);
    if (e.type == SDL_KEYDOWN && (ch < 0x20 || ch == 0x7F)) {
        ev.ch = ch;
    }
    m_pending.push_back(ev);
}

void SdlBackend::translate_text(const char* utf8) {
    for (char c : ansi::from_utf8(utf8)) {
        if (static_cast<uint8_t>(c) < 0x20) {
            continue;
        }
        InputEvent ev;
        ev.kind = InputKind::Char;
        ev.ch = static_cast<uint8_t>(c);
        m_pending.push_back(ev);
    }
}

void SdlBackend::translate_window_event(const SDL_WindowEvent& e) {
    SurfaceId surface = surface_of(e.windowID);
    if (surface == 0) {
        return;
    }
    InputEvent ev;
    ev.surface = surface;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        ev.kind = InputKind::Expose;
        m_pending.push_back(ev);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = InputKind::Close;
        m_pending.push_back(ev);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focus_lost = true;
        break;
    default:
        break;
    }
}

void SdlBackend::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        push_mouse(InputKind::MouseMove, e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            push_mouse(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp,
                       e.button.windowID, e.button.x, e.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(e.key);
        break;
    case SDL_TEXTINPUT:
        translate_text(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        translate_window_event(e.window);
        break;
    default:
        break; // SDL_QUIT follows the last window's close request, which we have passed on
    }
}

// Takes SDL's queued events until one gives input; true when some did. False only after a
// pump found nothing more: then the display library holds no event that a poll() of its
// descriptor would miss. (SDL_PollEvent would not do: after a poll cycle it may return
// nothing without pumping.)
bool SdlBackend::drain_sdl() {
    SDL_Event e;
    for (bool pumped = false;; pumped = true) {
        while (m_pending.empty() &&
               SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            translate(e);
        }
        if (!m_pending.empty() || pumped) {
            return !m_pending.empty();
        }
        SDL_PumpEvents();
    }
}

// The nearest a desktop allows to a system-modal window: focus goes back to it, but not so
// often that two such programs could take turns for ever, and without any grab.
void SdlBackend::keep_topmost_focused() {
    if (!m_focus_lost) {
        return;
    }
    m_focus_lost = false;
    if (SDL_GetKeyboardFocus() != nullptr || now_us() - m_last_refocus_us < kRefocusGapUs) {
        return;
    }
    for (const auto& [id, w] : m_windows) {
        if (w.flags.topmost && w.flags.visible) {
            m_last_refocus_us = now_us();
            SDL_RaiseWindow(w.window);
        }
    }
}

bool SdlBackend::poll_watched(int timeout_ms, InputEvent& out) {
    std::vector<pollfd> polled;
    if (m_display_fd >= 0) {
        polled.push_back({m_display_fd, POLLIN, 0});
    }
    for (int fd : m_fds) {
        polled.push_back({fd, POLLIN, 0});
    }
    if (polled.empty() || poll(polled.data(), polled.size(), timeout_ms) <= 0) {
        return false;
    }
    for (const pollfd& p : polled) {
        if (p.fd != m_display_fd && p.revents != 0) {
            if (p.revents & POLLNVAL) {
                unwatch_fd(p.fd); // closed without unwatch_fd: it will never be readable
                continue;
            }
            out = InputEvent{};
            out.kind = InputKind::FdReady;
            out.fd = p.fd;
            return true;
        }
    }
    return false;
}

int timeout_ms_until(uint64_t deadline_us, uint64_t now) {
    if (deadline_us == UINT64_MAX) {
        return -1;
    }
    // Rounded up: a wake just short of the deadline would find nothing due and spin.
    uint64_t ms = (deadline_us - now + 999) / 1000;
    return static_cast<int>(std::min<uint64_t>(ms, INT_MAX));
}

bool SdlBackend::wait_input(uint64_t deadline_us, InputEvent& out) {
    for (;;) {
        if (!m_pending.empty() || drain_sdl()) {
            out = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        keep_topmost_focused();
        if (poll_watched(0, out)) {
            return true;
        }
        uint64_t now = now_us();
        if (now >= deadline_us) {
            return false;
        }
        int timeout = timeout_ms_until(deadline_us, now);
        if (m_display_fd >= 0) {
            if (poll_watched(timeout, out)) {
                return true;
            }
            continue; // drain_sdl pumps what came
        }
        // No descriptor to block on: SDL's own wait, short when descriptors are watched.
        SDL_Event e;
        if (!m_fds.empty() && (timeout < 0 || timeout > 100)) {
            timeout = 100;
        }
        if (SDL_WaitEventTimeout(&e, timeout)) {
            translate(e);
        }
    }
}

// The desktop video drivers worth trying; Wayland's library complains on stderr when it
// cannot even look for a compositor, so it is tried only where one could be.
std::string desktop_drivers() {
    std::string out;
    if (SDL_getenv("DISPLAY")) {
        out = "x11";
    }
    if (SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR")) {
        out += out.empty() ? "wayland" : ",wayland";
    }
    return out;
}

} // namespace

std::unique_ptr<Backend> make_sdl_backend(std::string& error) {
    // A killed program dies as any other; the screen saver and other windows stay usable.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window surface copied straight to the display, not through OpenGL, whose software
    // renderer would start threads of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A desktop's window or nothing: SDL would otherwise settle for an off-screen driver and
    // the program would run unseen. SDL_VIDEODRIVER in the environment still has the last word.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        std::string drivers = desktop_drivers();
        if (drivers.empty()) {
            error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        if (error.empty()) {
            error = "no video driver";
        }
        return nullptr;
    }
    SDL_StartTextInput();
    return std::make_unique<SdlBackend>();
}

} // namespace plat
