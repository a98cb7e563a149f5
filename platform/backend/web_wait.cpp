// platform/backend/web_wait.cpp: the browser backend's wait for input and deadlines, and the
// clock the layer reads.
// Implemented:  [x] the page's next event or the deadline, whichever comes first, the program's
//                   stack put aside meanwhile (Asyncify): GetMessage and modal loops block as
//                   they do on the desktop  [x] no deadline: a sleep until an event, nothing
//                   else  [x] deadlines rounded up to the timer's milliseconds, so a wake never
//                   comes just short of one
//               [x] a clock that reaches every deadline: one the page reached late is seen at
//                   its own time, and those after it at once, until the clock is back with the
//                   page's; so a timer has its tick for every period, as on a desktop that was
//                   never kept waiting  [x] each deadline reached told to the page (its stats)
//               [x] at most one sleep a frame interval that ends at its timeout: deadlines
//                   closer together (an animation's ticks) fall due meanwhile and are made up
//                   on waking, each at its own time; an event still ends the sleep at once
// Left out:  [ ] watched descriptors (a page has none)
// Depends on: backend/web_backend.h, backend/deadline.h, backend/web_page.h (morvane_page_wait,
//             morvane_page_deadline, morvane_page_now_ms: the page's performance.now)
#include "platform/backend/deadline.h"
#include "platform/backend/web_backend.h"

#include <algorithm>

namespace plat::web {

namespace {

// The layer merges the ticks of a timer that it takes late, as Windows does, and the program
// draws one generation per tick: a page that was busy, throttled or stalled for a moment would
// leave its curve behind for good. So late deadlines are made up, one by one, for at most
// this long; beyond it (a machine that slept, a tab the browser froze) the clock jumps to the
// page's, and the late ticks merge.
constexpr uint64_t kLongestMadeUpUs = 1'000'000;

} // namespace

uint64_t WebBackend::page_clock_us() {
    return static_cast<uint64_t>(morvane_page_now_ms() * 1000.0);
}

uint64_t WebBackend::now_us() {
    return m_clock_us;
}

void WebBackend::advance_clock(uint64_t deadline_us) {
    const uint64_t page = page_clock_us();
    uint64_t to = std::min(page, deadline_us);
    if (page > deadline_us && page - deadline_us > kLongestMadeUpUs) {
        to = page;
    }
    m_clock_us = std::max(m_clock_us, to);
}

bool WebBackend::wait_input(uint64_t deadline_us, InputEvent& out) {
    for (;;) {
        advance_clock(deadline_us);
        take_page_events();
        if (!m_pending.empty()) {
            out = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        if (m_clock_us >= deadline_us) {
            morvane_page_deadline(static_cast<double>(m_clock_us) / 1000.0);
            return false;
        }
        if (m_idle && m_idle() && !m_pending.empty()) {
            continue;
        }
        // The page's events and the idle handler take time: a deadline that passed meanwhile
        // ends this wait at once, on the next round.
        const uint64_t page = page_clock_us();
        if (page >= deadline_us) {
            continue;
        }
        // The layer presents at most once a frame interval, so waking for each of the ticks
        // between two frames would show nothing more, and every wake costs the page a round
        // of putting the program's stack aside and back.
        const uint64_t wake = std::max(deadline_us, m_next_timed_wake_us);
        morvane_page_wait(timeout_ms_until(wake, page));
        if (const uint64_t woke = page_clock_us(); woke >= wake) {
            m_next_timed_wake_us = woke + frame_interval_us();
        }
    }
}

} // namespace plat::web
