// web/link.cpp: ParseLinkArguments and LinkSteps.
#include "web/link.h"

#include "app/main_window.h"
#include "platform/backend/ansi.h"
#include "platform/backend/strokes.h"

#include <cstring>

LinkRequest ParseLinkArguments(int argc, char** argv) {
    LinkRequest request;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--type") == 0 && i + 1 < argc) {
            request.text = argv[++i];
        } else if (std::strcmp(argv[i], "--plot") == 0) {
            request.plot = true;
        }
    }
    return request;
}

bool LinkSteps::ClickCentreOf(HWND hwnd) {
    RECT r;
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) {
        return false;
    }
    m_page.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
}

bool LinkSteps::OnIdle() {
    // The main window is set once WinMain has shown and painted it, before its first wait.
    if (m_done || !IsWindow(g_hwndMain)) {
        return false;
    }
    m_done = true;
    bool acted = false;
    if (m_request.text && ClickCentreOf(GetDlgItem(g_hwndMain, IDC_COEFFICIENT))) {
        for (const plat::InputEvent& event : plat::strokes::key('A', false, true)) {
            m_page.push(event);
        }
        for (const plat::InputEvent& event :
             plat::strokes::text(plat::ansi::from_utf8(*m_request.text))) {
            m_page.push(event);
        }
        acted = true;
    }
    if (m_request.plot && ClickCentreOf(GetDlgItem(g_hwndMain, IDC_PLOT))) {
        acted = true;
    }
    return acted;
}
