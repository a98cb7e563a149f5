// platform/user/present.cpp: what changed of the top-level framebuffers, and presenting it.
// Implemented:  [x] dirty rectangles per top-level window (user/dirty_rects.h)
//               [x] presented once the queue is idle, only the dirty rectangles; all of the
//                   framebuffer when the host lost its pixels (first present, Expose, shown)
//               [x] paced to the backend's frame interval: a present held back rides on the
//                   loop's next wake when that comes soon enough, else it wakes the loop
//               [x] the edit boxes' places given to the host when they change
//                   (user/text_fields.cpp)  [x] the accessibility model's changes reported
//                   (user/accessible_report.cpp)
// Left out:  [ ] vertical sync: presents are spaced by the interval, not timed to the refresh
// Depends on: user/user_internal.h, user/paint.cpp (collect_dc_drawing), backend/backend.h
#include "platform/user/user_internal.h"

#include <algorithm>
#include <span>

namespace plat::user {

namespace {

bool has_changes_to_show(const WindowRec& w) {
    return !w.dirty.empty() && w.visible && w.surface && w.framebuffer;
}

} // namespace

void mark_dirty(WindowRec& w, Rect area) {
    WindowRec* top = top_level_of(&w);
    if (top && top->framebuffer) {
        top->dirty.add(area.intersect(top->framebuffer->view().bounds()));
    }
}

void mark_dirty(WindowRec& w) {
    if (WindowRec* top = top_level_of(&w); top && top->framebuffer) {
        top->dirty.add(top->framebuffer->view().bounds());
    }
}

void present_whole(WindowRec& w) {
    if (WindowRec* top = top_level_of(&w)) {
        top->host_current = false;
        mark_dirty(*top);
    }
}

void present_dirty_surfaces() {
    collect_dc_drawing(); // a DC kept past this moment has drawn what must show now
    const uint64_t now = backend().now_us();
    for (Handle handle : state().z_order) {
        WindowRec* w = lookup_window(handle);
        if (w && w->surface) {
            report_text_fields(*w); // also when nothing shows it: a window can be disabled
        }
        if (!w || !has_changes_to_show(*w) || now < w->next_present_us) {
            continue;
        }
        const PixelsView view = w->framebuffer->view();
        const Rect all = view.bounds();
        backend().present(w->surface, view,
                          w->host_current ? w->dirty.rects() : std::span<const Rect>(&all, 1));
        w->dirty.clear();
        w->host_current = true;
        w->next_present_us = now + backend().frame_interval_us();
    }
    report_accessible_changes();
}

// A wake the loop has anyway (a timer's) within half a frame after a held-back present's time
// carries it: the animation's ticks then present every few ticks without a wake of their own.
uint64_t next_present_deadline(uint64_t next_wake) {
    uint64_t due = UINT64_MAX;
    for (Handle handle : state().z_order) {
        if (const WindowRec* w = lookup_window(handle); w && has_changes_to_show(*w)) {
            due = std::min(due, w->next_present_us);
        }
    }
    if (due == UINT64_MAX) {
        return UINT64_MAX;
    }
    const uint64_t slack = backend().frame_interval_us() / 2;
    return next_wake >= due && next_wake - due <= slack ? next_wake : due;
}

} // namespace plat::user
