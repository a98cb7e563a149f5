// platform/backend/sdl_windows.cpp: the SDL backend's windows, one borderless window per surface.
// Implemented:  [x] windows at their frame, shown, hidden, raised; topmost ones always on top
//               [x] titles (WM_NAME and _NET_WM_NAME) and the icon (_NET_WM_ICON) through SDL
//               [x] raising restores a minimised window and asks the desktop to activate it
//               [x] the keyboard focus given explicitly, as no window manager may be there
//               [x] frames at the backend's scale (see sdl_scale.h)
//               [x] WM_CLASS: SDL names it after the program file ("morvane"), as the desktop
//                   entry's StartupWMClass expects
// Left out:  [ ] window states other than minimised
// Depends on: backend/sdl_backend.h, backend/ansi.h
#include "platform/backend/ansi.h"
#include "platform/backend/sdl_backend.h"

#include <algorithm>

namespace plat::sdl {

int32_t SdlBackend::to_layer(int host) const {
    // Rounded down, also left of and above the window: -1 host pixel is layer pixel -1.
    return host >= 0 ? host / m_scale : -((-host + m_scale - 1) / m_scale);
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

SurfaceId SdlBackend::create_surface(Rect frame, SurfaceFlags flags, std::string_view title) {
    Uint32 sdl_flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (flags.topmost) {
        sdl_flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    // The first window is the program's main window: the only one the taskbar lists.
    if (!m_windows.empty()) {
        sdl_flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* window = SDL_CreateWindow(ansi::to_utf8(title).c_str(), to_host(frame.left),
                                          to_host(frame.top), to_host(std::max(frame.width(), 1)),
                                          to_host(std::max(frame.height(), 1)), sdl_flags);
    if (!window) {
        return 0;
    }
    if (m_display_fd < 0) {
        m_display = connect_display(window);
        m_display_fd = m_display.fd;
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
        SDL_SetWindowPosition(window, to_host(frame.left), to_host(frame.top));
        SDL_SetWindowSize(window, to_host(std::max(frame.width(), 1)),
                          to_host(std::max(frame.height(), 1)));
    }
}

void SdlBackend::show_surface(SurfaceId id, bool visible) {
    if (SDL_Window* window = window_of(id)) {
        m_windows[id].flags.visible = visible;
        visible ? SDL_ShowWindow(window) : SDL_HideWindow(window);
    }
}

void SdlBackend::set_title(SurfaceId id, std::string_view title) {
    if (SDL_Window* window = window_of(id)) {
        SDL_SetWindowTitle(window, ansi::to_utf8(title).c_str());
    }
}

void SdlBackend::set_icon(SurfaceId id, PixelsView argb) {
    SDL_Window* window = window_of(id);
    if (!window || !argb.px || argb.w <= 0 || argb.h <= 0) {
        return;
    }
    // SDL only reads the pixels, copying them into the window's property.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.px, argb.w, argb.h, 32, argb.stride * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

void SdlBackend::raise_surface(SurfaceId id) {
    if (SDL_Window* window = window_of(id)) {
        // A minimised window is unmapped: it must come back before the desktop can raise it.
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) {
            SDL_RestoreWindow(window);
        }
        SDL_RaiseWindow(window); // raises and sends the desktop the activation request
    }
}

void SdlBackend::focus_surface(SurfaceId id) {
    SDL_Window* window = window_of(id);
    if (window && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
        SDL_SetWindowInputFocus(window); // refused by SDL while the window is not mapped
    }
}

void SdlBackend::set_topmost(SurfaceId id, bool topmost) {
    if (auto it = m_windows.find(id); it != m_windows.end()) {
        it->second.flags.topmost = topmost;
        SDL_SetWindowAlwaysOnTop(it->second.window, topmost ? SDL_TRUE : SDL_FALSE);
    }
}

} // namespace plat::sdl
