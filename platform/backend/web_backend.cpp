// platform/backend/web_backend.cpp: the browser backend's start and end, clipboard and title.
// Implemented:  [x] the page opened at the start (given the event record's layout to check),
//               told at the program's end  [x] the clipboard in the 8-bit set, through the
//               page's copy and paste events  [x] the page's title from the first surface's
// Left out:  [ ] a WindowManager (the page has its own icon, and the keyboard focus)
//               [ ] an FdWatcher (a page has no descriptors)
// Depends on: backend/web_backend.h, backend/web_page.h, backend/ansi.h
#include "platform/backend/web_backend.h"

#include "platform/backend/ansi.h"

namespace plat::web {

WebBackend::WebBackend() {
    morvane_page_open(morvane_page_event_layout());
    fit_screen();
}

void WebBackend::set_clipboard_text(std::string_view text) {
    m_clipboard = text;
    morvane_page_copy(ansi::to_utf8(text).c_str());
}

void WebBackend::set_title(SurfaceId id, std::string_view title) {
    if (id == m_title_surface) {
        morvane_page_set_title(ansi::to_utf8(title).c_str());
    }
}

void WebBackend::close_page(int exit_code) {
    morvane_page_close(exit_code);
}

} // namespace plat::web
