// platform/backend/headless.cpp: the backend of tests and the snapshot tool.
// Implemented:  [x] virtual clock moved only by wait_input  [x] scripted input, in order, timed
//               [x] surfaces in memory: z order, topmost band, visibility, presented pixels,
//                   each present copying only its changed rectangles
//               [x] screen composition  [x] mouse events hit-tested when they are delivered
//               [x] key strokes from text (US layout)  [x] watched descriptors, never blocking
//               [x] the idle handler and the stall rule (stderr, exit code 3)
//               [x] titles, icon sizes, text fields and the host's keyboard focus, recorded
//                   for tests
// Left out:  [ ] clipboard formats other than text
// Depends on: backend/headless.h, backend/strokes.h, poll(2)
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
    SurfaceId id = m_next_id++;
    m_surfaces[id] = SurfaceRec{frame, flags, std::nullopt, std::string(title), {}};
    restack(id);
    return id;
}

void HeadlessBackend::destroy_surface(SurfaceId id) {
    m_surfaces.erase(id);
    std::erase(m_z_order, id);
    if (m_keyboard_focus == id) {
        m_keyboard_focus = 0; // as a host's focus goes nowhere with its window
    }
}

void HeadlessBackend::set_title(SurfaceId id, std::string_view title) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.title = title;
    }
}

void HeadlessBackend::set_icon(SurfaceId id, PixelsView argb) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.icon = {argb.w, argb.h};
    }
}

void HeadlessBackend::set_text_fields(SurfaceId id, std::span<const Rect> fields) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.text_fields.assign(fields.begin(), fields.end());
    }
}

void HeadlessBackend::focus_surface(SurfaceId id) {
    if (m_surfaces.count(id) != 0) {
        m_keyboard_focus = id;
    }
}

void HeadlessBackend::move_surface(SurfaceId id, Rect frame) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.frame = frame;
    }
}

void HeadlessBackend::show_surface(SurfaceId id, bool visible) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.flags.visible = visible;
    }
}

void HeadlessBackend::raise_surface(SurfaceId id) {
    if (m_surfaces.count(id) != 0) {
        restack(id);
    }
}

void HeadlessBackend::set_topmost(SurfaceId id, bool topmost) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.flags.topmost = topmost;
        restack(id);
    }
}

// To the top of its band: a topmost surface stays above every other one.
void HeadlessBackend::restack(SurfaceId id) {
    std::erase(m_z_order, id);
    if (m_surfaces.at(id).flags.topmost) {
        m_z_order.push_back(id);
        return;
    }
    auto first_topmost = std::find_if(m_z_order.begin(), m_z_order.end(), [this](SurfaceId s) {
        return m_surfaces.at(s).flags.topmost;
    });
    m_z_order.insert(first_topmost, id);
}

// Like a host's window, the copy keeps what is not presented again: a pixel that the layer
// should have presented and did not shows as stale (or kNeverPresented) to a test.
void HeadlessBackend::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end() || client_area.px == nullptr || client_area.w <= 0 ||
        client_area.h <= 0 || client_area.stride < client_area.w) {
        return;
    }
    ++m_presents;
    std::optional<Surface>& copy = it->second.pixels;
    if (!copy || copy->width() != client_area.w || copy->height() != client_area.h) {
        copy.emplace(client_area.w, client_area.h, kNeverPresented);
    }
    PixelsView to = copy->view();
    it->second.last_rects.clear();
    for (Rect r : changed) {
        r = r.intersect(client_area.bounds());
        for (int32_t y = r.top; y < r.bottom; ++y) {
            std::copy_n(client_area.row(y) + r.left, r.width(), to.row(y) + r.left);
        }
        if (!r.empty()) {
            it->second.last_rects.push_back(r);
        }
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
        if (s.screen_point) {
            s.event.surface = surface_at(s.event.pos);
            if (s.event.surface == 0) {
                continue; // a point on no surface goes nowhere
            }
            Rect frame = m_surfaces.at(s.event.surface).frame;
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

SurfaceId HeadlessBackend::surface_at(Point screen) const {
    for (auto it = m_z_order.rbegin(); it != m_z_order.rend(); ++it) {
        const SurfaceRec& rec = m_surfaces.at(*it);
        if (rec.flags.visible && rec.frame.contains(screen)) {
            return *it;
        }
    }
    return 0;
}

std::vector<SurfaceId> HeadlessBackend::surfaces_bottom_to_top() const {
    return m_z_order;
}

std::optional<Rect> HeadlessBackend::frame_of(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? std::nullopt : std::optional<Rect>(it->second.frame);
}

bool HeadlessBackend::is_visible(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it != m_surfaces.end() && it->second.flags.visible;
}

bool HeadlessBackend::is_topmost(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it != m_surfaces.end() && it->second.flags.topmost;
}

std::string HeadlessBackend::title_of(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? std::string() : it->second.title;
}

Size HeadlessBackend::icon_size_of(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? Size{} : it->second.icon;
}

std::vector<Rect> HeadlessBackend::text_fields_of(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? std::vector<Rect>{} : it->second.text_fields;
}

const Surface* HeadlessBackend::presented(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end() || !it->second.pixels) {
        return nullptr;
    }
    return &*it->second.pixels;
}

std::vector<Rect> HeadlessBackend::last_presented_rects(SurfaceId id) const {
    auto it = m_surfaces.find(id);
    return it == m_surfaces.end() ? std::vector<Rect>{} : it->second.last_rects;
}

Surface HeadlessBackend::screen() const {
    Surface out(m_screen.w, m_screen.h, kDesktopColor);
    PixelsView to = out.view();
    for (SurfaceId id : m_z_order) {
        const SurfaceRec& rec = m_surfaces.at(id);
        if (!rec.flags.visible || !rec.pixels) {
            continue;
        }
        const Surface& px = *rec.pixels;
        Rect shown = Rect{rec.frame.left, rec.frame.top, rec.frame.left + px.width(),
                          rec.frame.top + px.height()}
                         .intersect(rec.frame)
                         .intersect(to.bounds());
        for (int32_t y = shown.top; y < shown.bottom; ++y) {
            for (int32_t x = shown.left; x < shown.right; ++x) {
                to.row(y)[x] = px.at(x - rec.frame.left, y - rec.frame.top);
            }
        }
    }
    return out;
}

} // namespace plat
