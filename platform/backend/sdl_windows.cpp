// platform/backend/sdl_windows.cpp: the SDL backend's windows, one borderless window per surface.
// Implemented:  [x] windows at their frame, shown, hidden, raised; topmost ones always on top
// Left out:  [ ] window titles
// Depends on: backend/sdl_backend.h
#include "platform/backend/sdl_backend.h"

#include <algorithm>

namespace plat::sdl {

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

} // namespace plat::sdl
