// platform/backend/sdl_wait.cpp: the SDL backend's wait for input, descriptors and deadlines.
// Implemented:  [x] waiting in poll() on the display connection, the watched descriptors and
//                   the accessibility bridge's,
//                   no thread and no wake-up while idle (SDL_WaitEventTimeout as a fallback)
//               [x] system-modal stand-in: a topmost window takes the focus back when it loses
//                   it, at most every kRefocusGapUs, and nothing grabs pointer or keyboard
// Left out:  [ ] descriptors other than readable ones
// Depends on: backend/sdl_backend.h, backend/deadline.h, SDL_syswm.h (the display connection)
#include "platform/backend/deadline.h"
#include "platform/backend/sdl_backend.h"

#include <SDL_syswm.h>
#include <poll.h>

// Xlib (through SDL_syswm.h) defines macros that would shadow names of ours.
#undef Expose
#undef None
#undef Bool
#undef Status

#include <algorithm>

namespace plat::sdl {

namespace {

constexpr uint64_t kRefocusGapUs = 250'000;

using WlGetFd = int (*)(void*);
using XEventsQueuedFn = int (*)(void*, int);
constexpr int kQueuedAlready = 0;

// SDL keeps some work of its own for its pumps (delayed focus changes, input methods): a pump at
// least this often, even when the display connection is quiet.
constexpr uint64_t kPumpGapUs = 250'000;

} // namespace

DisplayConnection connect_display(SDL_Window* window) {
    DisplayConnection c;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        return c;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        c.fd = ConnectionNumber(info.info.x11.display);
        // Loaded already by SDL: this only finds it.
        if (void* library = SDL_LoadObject("libX11.so.6")) {
            c.x_events_queued =
                reinterpret_cast<XEventsQueuedFn>(SDL_LoadFunction(library, "XEventsQueued"));
            c.x_display = c.x_events_queued ? info.info.x11.display : nullptr;
        }
        return c;
    }
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        // SDL loads the Wayland client library itself; we ask it for the one call we need.
        void* library = SDL_LoadObject("libwayland-client.so.0");
        auto get_fd =
            library ? reinterpret_cast<WlGetFd>(SDL_LoadFunction(library, "wl_display_get_fd"))
                    : nullptr;
        c.fd = get_fd ? get_fd(info.info.wl.display) : -1;
    }
#endif
    return c;
}

void SdlBackend::watch_fd(int fd) {
    if (fd >= 0 && std::find(m_fds.begin(), m_fds.end(), fd) == m_fds.end()) {
        m_fds.push_back(fd);
    }
}

void SdlBackend::unwatch_fd(int fd) {
    std::erase(m_fds, fd);
}

// Whether a pump could bring anything: the descriptor was readable, Xlib has read events
// already (a reply it waited for may have brought some), or SDL's own work is due. Pumping on
// every timer tick would cost the animation more than all its drawing.
bool SdlBackend::may_have_events() {
    if (m_display_readable || !m_display.x_events_queued ||
        now_us() - m_last_pump_us >= kPumpGapUs) {
        return true;
    }
    return m_display.x_events_queued(m_display.x_display, kQueuedAlready) > 0;
}

// Takes SDL's queued events until one gives input; true when some did. False only after a
// pump found nothing more (or none could): then the display library holds no event that a
// poll() of its descriptor would miss. (SDL_PollEvent would not do: after a poll cycle it may
// return nothing without pumping.)
bool SdlBackend::drain_sdl() {
    SDL_Event e;
    for (bool pumped = false;; pumped = true) {
        while (m_pending.empty() &&
               SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            translate(e);
        }
        if (!m_pending.empty() || pumped || !may_have_events()) {
            return !m_pending.empty();
        }
        SDL_PumpEvents();
        m_display_readable = false;
        m_last_pump_us = now_us();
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
    const size_t ours = polled.size();
    if (m_atk) {
        // The bridge's D-Bus connection: its descriptors, and a timeout when it has one due.
        const int atk_timeout = m_atk->before_wait(polled);
        if (atk_timeout >= 0 && (timeout_ms < 0 || atk_timeout < timeout_ms)) {
            timeout_ms = atk_timeout;
        }
    }
    const int ready = polled.empty() ? 0 : poll(polled.data(), polled.size(), timeout_ms);
    if (m_atk) {
        m_atk->after_wait(polled);
        polled.resize(ours);
    }
    if (ready <= 0) {
        return false;
    }
    for (const pollfd& p : polled) {
        if (p.fd == m_display_fd && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            display_lost();
        }
        if (p.fd == m_display_fd && (p.revents & POLLIN)) {
            m_display_readable = true;
        }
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

bool SdlBackend::wait_input(uint64_t deadline_us, InputEvent& out) {
    for (;;) {
        if (!m_pending.empty() || drain_sdl()) {
            out = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        keep_topmost_focused();
        const uint64_t now = now_us();
        // One poll, which returns at once when the deadline has come, for the watched
        // descriptors as much as for the display.
        const int timeout = timeout_ms_until(deadline_us, now);
        if (m_display_fd >= 0) {
            if (poll_watched(timeout, out)) {
                return true;
            }
            if (!may_have_events() && now_us() >= deadline_us) {
                return false;
            }
            continue; // drain_sdl pumps what came
        }
        if (poll_watched(0, out)) {
            return true;
        }
        if (now >= deadline_us) {
            return false;
        }
        // No descriptor to block on: SDL's own wait, short when descriptors are watched.
        SDL_Event e;
        int wait = timeout;
        if ((!m_fds.empty() || m_atk) && (wait < 0 || wait > 100)) {
            wait = 100;
        }
        if (SDL_WaitEventTimeout(&e, wait)) {
            translate(e);
        }
    }
}

} // namespace plat::sdl
