// platform/backend/web_wait.cpp: the browser backend's wait for input and deadlines.
// Implemented:  [x] the page's next event or the deadline, whichever comes first, the program's
//                   stack put aside meanwhile (Asyncify): GetMessage and modal loops block as
//                   they do on the desktop  [x] deadlines rounded up to the timer's
//                   milliseconds, so a wake never comes just short of one
// Left out:  [ ] watched descriptors (a page has none)
// Depends on: backend/web_backend.h, backend/deadline.h, backend/web_page.h (morvane_page_wait)
#include "platform/backend/deadline.h"
#include "platform/backend/web_backend.h"

namespace plat::web {

bool WebBackend::wait_input(uint64_t deadline_us, InputEvent& out) {
    for (;;) {
        take_page_events();
        if (!m_pending.empty()) {
            out = m_pending.front();
            m_pending.pop_front();
            return true;
        }
        const uint64_t now = now_us();
        if (now >= deadline_us) {
            return false;
        }
        if (m_idle && m_idle() && !m_pending.empty()) {
            continue;
        }
        morvane_page_wait(timeout_ms_until(deadline_us, now));
    }
}

} // namespace plat::web
