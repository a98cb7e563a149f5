// platform/backend/headless.cpp: the backend of tests and the snapshot tool.
// Implemented:  [x] virtual clock moved only by wait_input  [x] scripted input, in order, timed
//               [x] surfaces in memory (backend/surface_stack.h): z order, topmost band,
//                   visibility, presented pixels, the screen  [x] mouse events hit-tested when
//                   they are delivered  [x] key strokes as the desktop and the page bring them
//                   (backend/strokes.h)  [x] watched descriptors, never blocking
//               [x] the idle handler and the stall rule (stderr, exit code 3)
//               [x] titles, icon sizes, text fields, the host's keyboard focus and the
//                   accessibility model's reports, recorded for tests  [x] the screen resized
//                   by the script
// Left out:  [ ] clipboard formats other than text
// Depends on: backend/headless.h, backend/surface_stack.h, backend/strokes.h, poll(2)
#include "platform/backend/headless.h"

#include "platform/backend/strokes.h"
#include "platform/diag.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

uint64_t saturating_add(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

} // namespace

HeadlessBackend::HeadlessBackend(Size screen) : m_screen(screen) {}

SurfaceId HeadlessBackend::create_surface(Rect frame, SurfaceFlags flags, std::string_view title) {
    const SurfaceId id = m_stack.add(frame, flags);
    m_decorations[id] = Decoration{std::string(title), {}};
    return id;
}

void HeadlessBackend::destroy_surface(SurfaceId id) {
    m_stack.remove(id);
    m_decorations.erase(id);
    if (m_keyboard_focus == id) {
        m_keyboard_focus = 0; // as a host's focus goes nowhere with its window
    }
}

void HeadlessBackend::set_title(SurfaceId id, std::string_view title) {
    if (auto it = m_decorations.find(id); it != m_decorations.end()) {
        it->second.title = title;
    }
}

void HeadlessBackend::set_icon(SurfaceId id, PixelsView argb) {
    if (auto it = m_decorations.find(id); it != m_decorations.end()) {
        it->second.icon = {argb.w, argb.h};
    }
}

void HeadlessBackend::set_text_fields(SurfaceId id, std::span<const Rect> fields) {
    if (SurfaceStack::Layer* layer = m_stack.find(id)) {
        layer->text_fields.assign(fields.begin(), fields.end());
    }
}

void HeadlessBackend::focus_surface(SurfaceId id) {
    if (m_stack.find(id)) {
        m_keyboard_focus = id;
    }
}

void HeadlessBackend::accessibility_changed(const AccessibleTree& now,
                                            std::span<const AccessibleEvent> changes) {
    m_accessibility_reports.push_back({now, {changes.begin(), changes.end()}});
}

void HeadlessBackend::move_surface(SurfaceId id, Rect frame) {
    if (SurfaceStack::Layer* layer = m_stack.find(id)) {
        layer->frame = frame;
    }
}

void HeadlessBackend::show_surface(SurfaceId id, bool visible) {
    if (SurfaceStack::Layer* layer = m_stack.find(id)) {
        layer->flags.visible = visible;
    }
}

void HeadlessBackend::raise_surface(SurfaceId id) {
    m_stack.raise(id);
}

void HeadlessBackend::set_topmost(SurfaceId id, bool topmost) {
    m_stack.set_topmost(id, topmost);
}

void HeadlessBackend::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    if (m_stack.present(id, client_area, changed)) {
        ++m_presents;
    }
}

void HeadlessBackend::watch_fd(int fd) {
    if (fd >= 0 && std::find(m_fds.begin(), m_fds.end(), fd) == m_fds.end()) {
        m_fds.push_back(fd);
    }
}

void HeadlessBackend::unwatch_fd(int fd) {
    std::erase(m_fds, fd);
}

bool HeadlessBackend::poll_fds(InputEvent& out) {
    if (m_fds.empty()) {
        return false;
    }
    std::vector<pollfd> polled;
    for (int fd : m_fds) {
        polled.push_back({fd, POLLIN, 0});
    }
    if (poll(polled.data(), polled.size(), 0) <= 0) {
        return false;
    }
    for (const pollfd& p : polled) {
        if (p.revents & POLLNVAL) {
            // Closed without unwatch_fd: nothing will ever come from it.
            unwatch_fd(p.fd);
        } else if (p.revents != 0) {
            out = InputEvent{};
            out.kind = InputKind::FdReady;
            out.fd = p.fd;
            return true;
        }
    }
    return false;
}

// The front of the script, if due by the deadline; the clock moves to its time. `paused` is set
// when the front was a pause (or a mouse event over no surface), which ends the wait empty.
bool HeadlessBackend::take_scripted(uint64_t deadline_us, InputEvent& out, bool& paused) {
    paused = false;
    while (!m_script.empty() && m_script.front().at_us <= deadline_us) {
        Scripted s = m_script.front();
        m_script.pop_front();
        m_now_us = std::max(m_now_us, s.at_us);
        if (s.event.kind == InputKind::None) {
            paused = true;
            return false;
        }
        if (s.event.kind == InputKind::ScreenChanged) {
            s.event.screen_from = m_screen;
            m_screen = s.event.screen_to;
        }
        if (s.screen_point) {
            s.event.surface = m_stack.at(s.event.pos);
            if (s.event.surface == 0) {
                continue; // a point on no surface goes nowhere
            }
            const Rect frame = m_stack.find(s.event.surface)->frame;
            s.event.pos = {s.event.pos.x - frame.left, s.event.pos.y - frame.top};
        }
        out = s.event;
        return true;
    }
    return false;
}

bool HeadlessBackend::wait_input(uint64_t deadline_us, InputEvent& out) {
    for (;;) {
        if (poll_fds(out)) {
            return true;
        }
        bool paused = false;
        if (take_scripted(deadline_us, out, paused)) {
            return true;
        }
        if (paused) {
            ++m_waits;
            return false;
        }
        // The layer has nothing to do: the idle handler runs its next steps now, also while a
        // timer is pending, so that a step can fall between two ticks.
        if (m_script.empty() && m_idle && m_idle() && !m_script.empty()) {
            continue;
        }
        if (!m_script.empty() || deadline_us != UINT64_MAX) {
            // Nothing due before the deadline: the clock jumps there.
            m_now_us = std::max(m_now_us, deadline_us);
            ++m_waits;
            return false;
        }
        stall();
    }
}

void HeadlessBackend::stall() const {
    std::fprintf(stderr,
                 "%s: headless run stalled at %llu us: nothing scripted and no timer "
                 "pending\n",
                 program_name(), static_cast<unsigned long long>(m_now_us));
    std::fflush(stderr);
    std::exit(3);
}

uint64_t HeadlessBackend::script_end_us() const {
    return m_script.empty() ? m_now_us : std::max(m_now_us, m_script.back().at_us);
}

void HeadlessBackend::push_at(InputEvent event, uint64_t at_us, bool screen_point) {
    m_script.push_back(Scripted{event, at_us, screen_point});
}

void HeadlessBackend::push(InputEvent event) {
    push_at(event, script_end_us(), false);
}

void HeadlessBackend::advance_by(uint64_t us) {
    push_at(InputEvent{}, saturating_add(script_end_us(), us), false);
}

void HeadlessBackend::push_mouse(InputKind kind, Point screen) {
    InputEvent event;
    event.kind = kind;
    event.pos = screen;
    push_at(event, script_end_us(), true);
}

void HeadlessBackend::mouse_down(Point screen) {
    push_mouse(InputKind::MouseDown, screen);
}

void HeadlessBackend::mouse_up(Point screen) {
    push_mouse(InputKind::MouseUp, screen);
}

void HeadlessBackend::mouse_move(Point screen) {
    push_mouse(InputKind::MouseMove, screen);
}

void HeadlessBackend::key(int virtual_key, bool shift, bool ctrl) {
    for (const InputEvent& event : strokes::key(virtual_key, shift, ctrl)) {
        push(event);
    }
}

void HeadlessBackend::type_text(std::string_view text) {
    for (const InputEvent& event : strokes::text(text)) {
        push(event);
    }
}

void HeadlessBackend::expose(SurfaceId id) {
    InputEvent event;
    event.kind = InputKind::Expose;
    event.surface = id;
    push(event);
}

void HeadlessBackend::close(SurfaceId id) {
    InputEvent event;
    event.kind = InputKind::Close;
    event.surface = id;
    push(event);
}

void HeadlessBackend::resize_screen(Size size) {
    InputEvent event;
    event.kind = InputKind::ScreenChanged;
    event.screen_to = size;
    push(event);
}

std::optional<Rect> HeadlessBackend::frame_of(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer ? std::optional<Rect>(layer->frame) : std::nullopt;
}

bool HeadlessBackend::is_visible(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer && layer->flags.visible;
}

bool HeadlessBackend::is_topmost(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer && layer->flags.topmost;
}

std::string HeadlessBackend::title_of(SurfaceId id) const {
    auto it = m_decorations.find(id);
    return it == m_decorations.end() ? std::string() : it->second.title;
}

Size HeadlessBackend::icon_size_of(SurfaceId id) const {
    auto it = m_decorations.find(id);
    return it == m_decorations.end() ? Size{} : it->second.icon;
}

std::vector<Rect> HeadlessBackend::text_fields_of(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer ? layer->text_fields : std::vector<Rect>{};
}

const Surface* HeadlessBackend::presented(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer && layer->pixels ? &*layer->pixels : nullptr;
}

std::vector<Rect> HeadlessBackend::last_presented_rects(SurfaceId id) const {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    return layer ? layer->last_presented : std::vector<Rect>{};
}

Surface HeadlessBackend::screen() const {
    Surface out(m_screen.w, m_screen.h);
    m_stack.compose(out.view(), {0, 0, m_screen.w, m_screen.h});
    return out;
}

} // namespace plat
