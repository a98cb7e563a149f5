// morvane_atspi: the real program as a screen reader meets it, over AT-SPI, on Xvfb.
//
//   morvane_atspi MORVANE MORVANE-SNAPSHOT MORVANE_ATSPI.PY
//
// Run in a session with the accessibility bus up and accessibility on (with_atspi.sh). The
// Python client (pyatspi) finds the program's objects, sets the field to 0.5 and does Plot's
// "click": the window's pixels then become exactly the snapshot tool's picture of 0.5 plotted.
// Then 2 and Plot (clicked, and by Return) bring the "Range Error" alert, whose OK closes
// it; Close's click ends the program. With the bridge running
// the program still makes no wake-up while idle. Exit code 77: skipped.
#include "platform/gdi/png.h"
#include "tests/support/snapshot_picture.h"
#include "tests/support/x11_driver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace morvane::test::x11;

constexpr int kWidth = 622, kHeight = 321;

std::string g_snapshot;
std::string g_script;
std::string g_dir;

// The snapshot tool's picture after `steps`, kept in the output folder as `name`.png.
std::optional<plat::png::Image> snapshot(const std::string& steps, const char* name) {
    return morvane::test::snapshot_picture(g_snapshot, steps, g_dir + "/" + name + ".png");
}

bool shows(Display* d, Window w, const plat::png::Image& picture,
           std::chrono::milliseconds patience) {
    return eventually([&] { return window_pixels(d, w, kWidth, kHeight) == picture.px; }, patience);
}

// One step of the Python client against the program; its lines go to our output.
bool client(const char* step, pid_t program) {
    const std::string pid = std::to_string(program);
    Child c = spawn({"/usr/bin/python3", g_script.c_str(), step, pid.c_str()});
    const std::string out = c.pid > 0 ? read_all(c.out) : "";
    std::fputs(out.c_str(), stdout);
    const int rc = c.pid > 0 ? wait_exit(c.pid) : -1;
    if (c.out >= 0) {
        close(c.out);
    }
    return rc == 0;
}

int run(const char* morvane) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    const auto finished = snapshot("type:0.5 click:plot wait:6100", "finished");
    check(finished.has_value(), "the snapshot tool draws the picture to compare with");

    Child program = spawn(morvane);
    XWindowAttributes a{};
    const Window win = program.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    if (!check(win != 0, "Morvane's window appears")) {
        return 1;
    }
    check(client("tree", program.pid), "the client finds the program's objects");
    check(client("plot", program.pid), "it sets the field to 0.5 and clicks Plot");
    check(finished && shows(d, win, *finished, std::chrono::seconds(30)),
          "the window then shows exactly the snapshot tool's picture of 0.5 plotted");
    check(client("range", program.pid), "2 and Plot bring the Range Error alert; OK closes it");

    check(status_field(program.pid, "Threads") == 1, "the program still has one thread");
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the client's goodbyes
    const long before = status_field(program.pid, "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long after = status_field(program.pid, "voluntary_ctxt_switches");
    std::printf("wake-ups in 5 s while idle: %ld\n", after - before);
    check(before >= 0 && after == before, "no wake-ups while idle, with the bridge running");

    check(client("close", program.pid) && wait_exit(program.pid) == 0,
          "Close's click ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: morvane_atspi MORVANE MORVANE-SNAPSHOT MORVANE_ATSPI.PY\n");
        return 2;
    }
    g_snapshot = argv[2];
    g_script = argv[3];
    char dir[] = "/tmp/morvane-atspi-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    g_dir = dir;
    const int result = run_with_own_channel(2, argv, "morvane_atspi MORVANE", run);
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}
