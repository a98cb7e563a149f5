// display_loss_startup: the real program when its display goes away while it starts. The test
// puts a display of its own between the program and the X server (x11_forwarder.h) and ends all
// of the program's connections after the k-th byte of the conversation, one way or the other,
// for k over a table spread across the whole start-up: Xlib opening its connections, SDL_Init
// asking the server about itself, the windows being made and shown. Each time the program must
// end with exit code 1 within a second, with one line on stderr, and the line must fit how far
// its connections had come:
//   - "morvane: the display connection was lost": some connection had been set up;
//   - "morvane: cannot open a window: <why>": some connection was still being set up, or was
//     made after the display had gone (Xlib never opened it).
// Also a display with nothing behind it at all, and one lost once the window is up.
//
//   display_loss_startup MORVANE
//
// Runs on the Xvfb of with_xvfb.sh. Exit code 77: skipped.
#include "tests/app/xvfb/x11_forwarder.h"
#include "tests/support/x11_driver.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace morvane::test::x11;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 32; // cut points a direction, spread evenly over the start-up's bytes
constexpr const char* kLost = "morvane: the display connection was lost\n";
constexpr const char* kCannotOpen = "morvane: cannot open a window: ";

// When the cut comes: after `limit` bytes one way, or once the window is shown, or (`before`)
// before the program starts.
struct Cut {
    Direction direction = kToClient;
    uint64_t limit = UINT64_MAX;
    bool before = false;
};

struct Outcome {
    bool ok = false;
    bool lost = false;           // it said the connection was lost
    uint64_t passed[2] = {0, 0}; // bytes each way until the cut
};

// A top-level window of the program is viewable on the real server.
bool window_shown(Display* d) {
    bool shown = false;
    for_each_child(d, DefaultRootWindow(d), [&](Window w) {
        XWindowAttributes a;
        shown = XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
        return shown;
    });
    return shown;
}

bool one_line_saying(const std::string& err, const char* start) {
    return err.rfind(start, 0) == 0 && err.find('\n') == err.size() - 1;
}

// The line fits how far the connections had come.
bool fits(const std::string& err, const CutState& s) {
    const bool may_be_lost = s.set_up > 0;
    const bool may_not_open = s.opening > 0 || s.turned_away > 0;
    return (may_be_lost && err == kLost) || (may_not_open && one_line_saying(err, kCannotOpen));
}

Outcome trial(const char* morvane, Display* own, const std::string& server, Cut cut) {
    Outcome out;
    Forwarder display(server);
    if (!display.ok()) {
        std::printf("the test's display could not listen\n");
        return out;
    }
    if (cut.before) {
        display.cut();
    }
    setenv("DISPLAY", display.display().c_str(), 1);
    Child program = spawn({morvane}, STDERR_FILENO);
    int status = 0;
    bool ended = false;
    const auto started = Clock::now();
    while (!display.was_cut() && !ended && Clock::now() - started < kPatience) {
        display.pump(20, cut.direction, cut.limit);
        if (!display.was_cut() && window_shown(own)) {
            display.cut();
        }
        ended = waitpid(program.pid, &status, WNOHANG) == program.pid;
    }
    const bool ended_uncut = ended && !display.was_cut();
    display.cut(); // also when the start-up stalled: the program must end anyway
    out.passed[kToServer] = display.passed(kToServer);
    out.passed[kToClient] = display.passed(kToClient);
    const auto cut_at = Clock::now();
    while (!ended && Clock::now() - cut_at < std::chrono::seconds(1)) {
        display.pump(5); // turns away connections made after the cut
        ended = waitpid(program.pid, &status, WNOHANG) == program.pid;
    }
    if (!ended) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, &status, 0);
    }
    const std::string err = read_all(program.out);
    close(program.out);
    const CutState& s = display.at_cut();
    out.lost = err == kLost;
    out.ok = !ended_uncut && ended && WIFEXITED(status) && WEXITSTATUS(status) == 1 && fits(err, s);
    if (!out.ok) {
        std::printf("cut after %llu bytes %s (%llu to the server, %llu back; connections: %d set "
                    "up, %d opening, %d after): %s, status %d (signal %d), stderr \"%s\"\n",
                    static_cast<unsigned long long>(cut.limit),
                    cut.direction == kToServer ? "to the server" : "back",
                    static_cast<unsigned long long>(out.passed[kToServer]),
                    static_cast<unsigned long long>(out.passed[kToClient]), s.set_up, s.opening,
                    s.turned_away,
                    ended_uncut ? "ended before the cut"
                    : ended     ? "ended within a second"
                                : "still running after a second",
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    WIFSIGNALED(status) ? WTERMSIG(status) : 0, err.c_str());
    }
    return out;
}

int run(const char* morvane) {
    const char* server = getenv("DISPLAY");
    Display* own = server ? XOpenDisplay(server) : nullptr;
    if (!own) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    const std::string server_display = server;
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");

    check(trial(morvane, own, server_display, Cut{kToClient, 0, true}).ok,
          "a display with nothing behind it");
    // The whole start-up's bytes each way, up to the window shown; lost there as well.
    const Outcome whole = trial(morvane, own, server_display, Cut{});
    check(whole.ok, "the display lost once the window is up");
    std::printf("start-up: %llu bytes to the server, %llu back\n",
                static_cast<unsigned long long>(whole.passed[kToServer]),
                static_cast<unsigned long long>(whole.passed[kToClient]));
    for (Direction direction : {kToServer, kToClient}) {
        int passed = 0, lost = 0;
        for (int k = 0; k < kSteps; ++k) {
            const uint64_t limit = whole.passed[direction] * k / kSteps;
            const Outcome o = trial(morvane, own, server_display, Cut{direction, limit});
            passed += o.ok ? 1 : 0;
            lost += o.ok && o.lost ? 1 : 0;
        }
        std::printf("%d of %d cuts %s as they must (%d lost, %d not opened)\n", passed, kSteps,
                    direction == kToServer ? "in the requests" : "in the replies and events", lost,
                    passed - lost);
        check(passed == kSteps, direction == kToServer ? "the display lost amid the requests"
                                                       : "the display lost amid the replies");
    }
    XCloseDisplay(own);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return run_with_own_channel(argc, argv, "display_loss_startup MORVANE", run);
}
