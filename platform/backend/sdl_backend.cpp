// platform/backend/sdl_backend.cpp: the SDL backend's start and end, clock, clipboard and screen.
// Implemented:  [x] a desktop video driver or none  [x] the clipboard in the 8-bit set
//               [x] a lost display connection: one line on stderr and exit code 1 at once,
//                   no destructor run against the dead connection, also while SDL_Init
//                   talks to the server  [x] SIGPIPE ignored
// Left out:  [ ] displays other than the first  [ ] reconnecting to a display
// Depends on: backend/sdl_backend.h, backend/sdl.h, backend/ansi.h, Xlib (looked up at run
//             time in the library SDL loads)
#include "platform/backend/sdl.h"

#include "platform/backend/ansi.h"
#include "platform/backend/sdl_backend.h"
#include "platform/backend/sdl_scale.h"
#include "platform/diag.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace plat::sdl {

namespace {
// Made as the backend starts, with the program's name in it: the handler only writes it.
PreparedLine g_display_lost;
} // namespace

void display_lost() {
    // Only async-signal-safe calls: Xlib may call this from deep inside a read.
    (void)!write(STDERR_FILENO, g_display_lost.text, g_display_lost.size);
    _exit(1);
}

SdlBackend::~SdlBackend() {
    for (auto& [id, w] : m_windows) {
        SDL_DestroyWindow(w.window);
    }
    SDL_Quit();
}

uint64_t SdlBackend::now_us() {
    // ticks * 10^6 / hz, exactly, in 64 bits (32-bit processors have no 128-bit integer type):
    // whole seconds, then the rest, below hz: exact while hz is below 1.8 * 10^13 (Linux: 10^9).
    const uint64_t ticks = SDL_GetPerformanceCounter() - m_counter_start;
    return ticks / m_counter_hz * 1'000'000u + ticks % m_counter_hz * 1'000'000u / m_counter_hz;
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

void SdlBackend::start_accessibility() {
    AtkHost host;
    host.scale = m_scale;
    host.input = [this](std::vector<InputEvent> events) {
        m_pending.insert(m_pending.end(), events.begin(), events.end());
    };
    host.client_origin = [this](SurfaceId id) {
        Point p;
        if (SDL_Window* w = window_of(id)) {
            SDL_GetWindowPosition(w, &p.x, &p.y);
        }
        return p;
    };
    m_atk = start_atk_bridge(std::move(host));
}

Size SdlBackend::screen_size() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return {640, 480};
    }
    return {mode.w / m_scale, mode.h / m_scale}; // the layer's screen, at its own pixels
}

} // namespace plat::sdl

namespace plat {

namespace {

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

using IoErrorHandler = int (*)(void*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

int on_io_error(void*) {
    sdl::display_lost();
}

// SDL's X11 driver is among those SDL_Init will try: DISPLAY is set and SDL_VIDEODRIVER, when
// set, names it.
bool x11_may_be_tried() {
    if (!SDL_getenv("DISPLAY")) {
        return false;
    }
    const char* list = SDL_getenv("SDL_VIDEODRIVER");
    if (!list) {
        return true; // desktop_drivers() puts x11 first
    }
    for (std::string_view rest = list; !rest.empty();) {
        const size_t comma = std::min(rest.find(','), rest.size());
        if (comma == 3 && SDL_strncasecmp(rest.data(), "x11", 3) == 0) {
            return true;
        }
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return false;
}

// Xlib's own handler for a broken connection calls exit(), whose destructors would close our
// windows on the dead connection: SDL then waits for an answer that never comes, or spins; and
// while SDL_Init talks to the server it would print its own two lines. So ours is set before
// SDL_Init, in the library SDL's X11 driver is going to load: SDL opens it by the same name and
// gets the same library with our handler in it. The library returned stays loaded for the
// handler's sake, also while SDL unloads and reloads it; null when X11 will not be tried.
void* end_at_once_when_the_display_goes() {
    void* library = x11_may_be_tried() ? SDL_LoadObject("libX11.so.6") : nullptr;
    auto set_handler =
        library
            ? reinterpret_cast<SetIoErrorHandler>(SDL_LoadFunction(library, "XSetIOErrorHandler"))
            : nullptr;
    if (set_handler) {
        set_handler(on_io_error);
    }
    return library;
}

} // namespace

std::unique_ptr<Backend> make_sdl_backend(std::string& error) {
    prepare_line(sdl::g_display_lost, "the display connection was lost");
    // A write to a display that went away must fail, not kill the program without a word.
    signal(SIGPIPE, SIG_IGN);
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
    void* x11 = end_at_once_when_the_display_goes();
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (x11 && (!driver || SDL_strcmp(driver, "x11") != 0)) {
        // No X11 after all: another driver won (Wayland: a closed descriptor is noticed in the
        // wait), or none did.
        SDL_UnloadObject(x11);
    }
    if (!started) {
        error = SDL_GetError();
        if (error.empty()) {
            error = "no video driver";
        }
        return nullptr;
    }
    const int scale = sdl::choose_scale(sdl::desktop_scale_hints(), error);
    if (scale == 0) {
        SDL_Quit();
        return nullptr;
    }
    SDL_StartTextInput();
    auto backend = std::make_unique<sdl::SdlBackend>(scale);
    backend->start_accessibility();
    return backend;
}

} // namespace plat
