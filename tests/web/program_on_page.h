// tests/web/program_on_page.h: the real program over the browser backend on the tests' fake
// page (already set as the backend), run until it rests, looked at, then closed.
#pragma once

#include "app/main_window.h"
#include "tests/platform/backend/fake_page.h"

#include "platform/backend/web_backend.h"
#include "platform/handles.h"
#include "platform/user/user.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::test {

// Runs WinMain. The first time the program waits with nothing left to do, `at_rest` looks at
// it and Close is clicked; if that did not end it, the fake page stops it at its next such
// wait. Then the page's idle handler and the layer are reset. WinMain's exit code.
inline int RunUntilRestThenClose(plat::web::WebBackend& page,
                                 const std::function<void()>& at_rest) {
    bool closing = false;
    fake_page().on_endless_wait = [&closing, &at_rest] {
        if (closing) {
            return;
        }
        closing = true;
        at_rest();
        RECT r;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(g_hwndMain, IDC_CLOSE), &r));
        const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        using plat::web::PageEventKind;
        fake_page().events.push_back(pointer_event(PageEventKind::PointerDown, x, y));
        fake_page().events.push_back(pointer_event(PageEventKind::PointerUp, x, y));
    };
    char command_line[] = "";
    const HINSTANCE instance =
        plat::to_api<HINSTANCE>(plat::pack_handle(plat::HandleKind::Instance, 0, 1));
    const int exit_code = WinMain(instance, 0, command_line, SW_SHOWNORMAL);
    fake_page().on_endless_wait = nullptr;
    page.set_idle_handler(nullptr);
    plat::user::reset();
    return exit_code;
}

} // namespace morvane::test
