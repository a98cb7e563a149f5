// sdl_smoke: the layer demo on the SDL2 backend under a real X server (Xvfb).
//
//   sdl_smoke LAYER_DEMO
//
// Starts the demo, finds its window with the X11 API and checks where it is, that the program
// has one thread and sleeps while idle; then, through XTest (the server's own input path),
// types into the edit box, clicks Show (the demo prints the text), starts a second copy (which
// raises the first and ends) and clicks Quit (the demo ends with 0). Exit code 77: skipped.
#include "tests/support/x11_driver.h"
#include "tools/layer-demo/layer_demo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace morvane::test::x11;

int run(const char* demo) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    Child first = spawn(demo);
    if (first.pid < 0) {
        std::printf("FAILED: cannot start %s\n", demo);
        return 1;
    }
    XWindowAttributes a{};
    Window win = find_window(d, layer_demo::kFrame.right - layer_demo::kFrame.left,
                             layer_demo::kFrame.bottom - layer_demo::kFrame.top, a);
    check(win != 0, "the demo's window appears");
    if (!win) {
        kill(first.pid, SIGKILL);
        wait_exit(first.pid);
        return 1;
    }
    check(a.x == layer_demo::kFrame.left && a.y == layer_demo::kFrame.top,
          "the window lies at its position");
    check(status_field(first.pid, "Threads") == 1, "the program has one thread");

    // Idle: nothing scheduled, so the program must not wake at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    long before = status_field(first.pid, "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check(status_field(first.pid, "voluntary_ctxt_switches") == before, "no wake-ups while idle");

    XTest x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available; input not tested\n");
        kill(first.pid, SIGTERM);
        wait_exit(first.pid);
        return g_failures ? 1 : 0;
    }
    const RECT& edit = layer_demo::kEditRect;
    click(d, x, a.x + (edit.left + edit.right) / 2, a.y + (edit.top + edit.bottom) / 2);
    type(d, x, {"0", "period", "5"});
    const RECT& show = layer_demo::kShowRect;
    click(d, x, a.x + (show.left + show.right) / 2, a.y + (show.top + show.bottom) / 2);
    std::string shown = read_line(first.out);
    check(shown == "text: 0.5", "typed text and a click reach the demo");
    if (shown != "text: 0.5") {
        std::printf("the demo printed \"%s\"\n", shown.c_str());
    }

    Child second = spawn(demo);
    check(read_line(second.out) == "second start: raised", "a second start finds the first");
    check(wait_exit(second.pid) == 0, "the second start ends with 0");

    const RECT& quit = layer_demo::kQuitRect;
    click(d, x, a.x + (quit.left + quit.right) / 2, a.y + (quit.top + quit.bottom) / 2);
    check(wait_exit(first.pid) == 0, "Quit ends the demo with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return run_with_own_channel(argc, argv, "sdl_smoke LAYER_DEMO", run);
}
