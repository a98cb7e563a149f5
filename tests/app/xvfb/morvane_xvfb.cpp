// morvane_xvfb: the real program on the SDL2 backend under a real X server (Xvfb, 1024 x 768).
//
//   morvane_xvfb MORVANE
//
// Starts Morvane and finds its window where it belongs, (202, 228), with its title, class and
// icon; through XTest types a refused coefficient, closes the box and types a good one into the
// same edit box, clicks Plot and watches the curve grow to its end in the panel's pixels; a
// second start raises the first and ends with 0; Close ends the program with 0. No window
// manager runs. Exit code 77: skipped.
#include "tests/support/x11_driver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace morvane::test::x11;

constexpr int kWidth = 622;
constexpr int kHeight = 321;
constexpr int kPanelLeft = 336, kPanelTop = 50, kPanelRight = 592, kPanelBottom = 270;

// The rightmost panel column holding curve red, in panel coordinates; -1 for none.
int rightmost_red(const std::vector<uint32_t>& px) {
    if (px.size() != static_cast<size_t>(kWidth) * kHeight) {
        return -1;
    }
    for (int x = kPanelRight - 1; x >= kPanelLeft; --x) {
        for (int y = kPanelTop; y < kPanelBottom; ++y) {
            if (px[static_cast<size_t>(y) * kWidth + x] == 0xFF0000) {
                return x - kPanelLeft;
            }
        }
    }
    return -1;
}

// Waits (real time: 1000 ticks of 6 ms) for the curve to reach point 999 at x = 227.
bool curve_finishes(Display* d, Window w) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (rightmost_red(window_pixels(d, w, kWidth, kHeight)) == 227) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

void click_client(Display* d, const XTest& x, const XWindowAttributes& a, int cx, int cy) {
    click(d, x, a.x + cx, a.y + cy);
}

int run(const char* morvane) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    Child first = spawn(morvane);
    XWindowAttributes a{};
    Window win = first.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    check(win != 0, "Morvane's window appears");
    if (!win) {
        if (first.pid > 0) {
            kill(first.pid, SIGKILL);
            wait_exit(first.pid);
        }
        return 1;
    }
    check(a.x == 202 && a.y == 228, "the window lies in the middle of the 1024 x 768 screen");
    check(status_field(first.pid, "Threads") == 1, "the program has one thread");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long before = status_field(first.pid, "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check(status_field(first.pid, "voluntary_ctxt_switches") == before, "no wake-ups while idle");
    check(rightmost_red(window_pixels(d, win, kWidth, kHeight)) == -1,
          "no curve before the first Plot");

    XTest x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available; input not tested\n");
        kill(first.pid, SIGTERM);
        wait_exit(first.pid);
        return g_failures ? 1 : 0;
    }
    check(text_property(d, win, "WM_NAME") == "Morvane" &&
              text_property(d, win, "_NET_WM_NAME") == "Morvane",
          "the desktop knows the window as Morvane");
    check(text_property(d, win, "WM_CLASS") == "morvane/morvane",
          "WM_CLASS is the desktop entry's StartupWMClass");
    const std::vector<unsigned long> icon = long_property(d, win, "_NET_WM_ICON");
    check(icon.size() == 2 + 64 * 64 && icon[0] == 64 && icon[1] == 64,
          "the window has the 64 x 64 icon");

    // A refused coefficient: the box, closed with Enter, must leave the keyboard with us.
    click_client(d, x, a, 151, 182); // the edit box
    type(d, x, {"2"});
    click_client(d, x, a, 101, 250); // Plot
    const Window box = find_titled(d, "Range Error");
    check(box != 0, "a refused coefficient opens the Range Error box, titled so");
    type(d, x, {"Return"});
    check(eventually(
              [&] { return find_titled(d, "Range Error", std::chrono::milliseconds(0)) == 0; }),
          "Enter closes the box");
    check(eventually([&] { return input_focus(d) == win; }),
          "the keyboard focus is back on the main window, without a window manager");
    click_client(d, x, a, 151, 182);
    type(d, x, {"End", "BackSpace", "0", "period", "5"});
    click_client(d, x, a, 101, 250); // Plot
    if (!check(curve_finishes(d, win), "typed text and a click on Plot draw the whole curve")) {
        std::printf("  the curve reached column %d; a Range Error box is %s\n",
                    rightmost_red(window_pixels(d, win, kWidth, kHeight)),
                    find_titled(d, "Range Error", std::chrono::milliseconds(0)) ? "open"
                                                                                : "not open");
    }

    Child second = spawn(morvane);
    check(second.pid > 0 && wait_exit(second.pid) == 0, "a second start ends with 0");
    check(waitpid(first.pid, nullptr, WNOHANG) == 0, "the first instance runs on");

    click_client(d, x, a, 211, 250); // Close
    check(wait_exit(first.pid) == 0, "Close ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return run_with_own_channel(argc, argv, "morvane_xvfb MORVANE", run);
}
