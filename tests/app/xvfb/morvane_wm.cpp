// morvane_wm: the real program under a window manager (openbox) on Xvfb.
//
//   morvane_wm MORVANE
//
// A second start must bring the first copy's window back: when it is minimised, restored and
// active; when another window that stays above others covers it, raised above that one and
// active. Exit code 77: skipped.
#include "tests/support/x11_driver.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace morvane::test::x11;

bool window_manager_runs(Display* d) {
    return !long_property(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK").empty();
}

// The managed client titled `title`, by the window manager's own list; 0 when none.
Window managed_client(Display* d, const char* title) {
    for (unsigned long w : long_property(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
        if (text_property(d, w, "WM_NAME") == title) {
            return w;
        }
    }
    return 0;
}

bool viewable(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Mapped, above every other client, and the active window.
bool on_top_and_active(Display* d, Window w) {
    const Window root = DefaultRootWindow(d);
    const std::vector<unsigned long> stacking = long_property(d, root, "_NET_CLIENT_LIST_STACKING");
    const std::vector<unsigned long> active = long_property(d, root, "_NET_ACTIVE_WINDOW");
    return viewable(d, w) && !stacking.empty() && stacking.back() == w && !active.empty() &&
           active[0] == w;
}

// What a task bar does when the user picks a window: the activation request from a pager.
void activate_as_pager(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // source: a pager
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XFlush(d);
}

bool second_start_ends(const char* morvane) {
    Child second = spawn(morvane);
    return second.pid > 0 && wait_exit(second.pid) == 0;
}

int run(const char* morvane) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    Child wm = spawn("/usr/bin/openbox");
    if (wm.pid <= 0 || !eventually([&] { return window_manager_runs(d); })) {
        std::printf("skipped: openbox did not start\n");
        return 77;
    }
    Child first = spawn(morvane);
    Window win = 0;
    check(first.pid > 0 && eventually([&] { return (win = managed_client(d, "Morvane")) != 0; }),
          "the window manager manages Morvane's window");
    if (!win) {
        return 1;
    }
    check(eventually([&] { return on_top_and_active(d, win); }), "the new window is active");

    XIconifyWindow(d, win, DefaultScreen(d));
    XFlush(d);
    check(eventually([&] { return !viewable(d, win); }), "the window is minimised");
    check(second_start_ends(morvane), "a second start ends with 0");
    check(eventually([&] { return on_top_and_active(d, win); }),
          "the second start restores the minimised window, on top and active");

    const Window cover = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1024, 768, 0, 0, 0);
    XStoreName(d, cover, "cover");
    // Morvane's window is system-modal, so it stays above normal windows: only another window
    // that asks to stay above can cover it.
    Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(d, cover, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&above), 1);
    XMapWindow(d, cover);
    XFlush(d);
    check(eventually([&] { return viewable(d, cover); }), "another window is there");
    activate_as_pager(d, cover);
    check(eventually([&] { return on_top_and_active(d, cover); }), "the other window covers it");
    check(second_start_ends(morvane), "a second start ends with 0 again");
    check(eventually([&] { return on_top_and_active(d, win); }),
          "the second start raises the covered window above the other, active");

    XDestroyWindow(d, cover);
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return run_with_own_channel(argc, argv, "morvane_wm MORVANE", run);
}
