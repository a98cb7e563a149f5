// display_loss: the real program when its X server goes away, 20 times while idle and 20 times
// while the curve grows. Each time it must say so in one line on stderr and end with exit code 1
// within a second: no hang, no spin, no silent death by SIGPIPE.
//
//   display_loss MORVANE
//
// Starts an Xvfb of its own for every trial. Exit code 77: skipped (no Xvfb or XTest).
#include "tests/support/x11_driver.h"

#include <fcntl.h>

#include <cstdio>
#include <string>

namespace {

using namespace morvane::test::x11;

constexpr int kTrials = 20;
constexpr const char* kLostLine = "morvane: the display connection was lost\n";

struct Server {
    pid_t pid = -1;
    std::string display;
};

// Xvfb on a display it picks itself; pid -1 when it did not start.
Server start_xvfb() {
    Server s;
    int fds[2];
    if (pipe(fds) != 0) {
        return s;
    }
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                          "1024x768x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&s.pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        s.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    const std::string number = read_line(fds[0]);
    close(fds[0]);
    if (s.pid > 0 && !number.empty()) {
        s.display = ":" + number;
    } else if (s.pid > 0) {
        kill(s.pid, SIGKILL);
        waitpid(s.pid, nullptr, 0);
        s.pid = -1;
    }
    return s;
}

// One trial; false with the reason printed when the program did not end as it must.
bool trial(const char* morvane, bool animating, const XTest& x) {
    Server server = start_xvfb();
    if (server.pid <= 0) {
        std::printf("Xvfb did not start\n");
        return false;
    }
    setenv("DISPLAY", server.display.c_str(), 1);
    Child program = spawn({morvane}, STDERR_FILENO);
    Display* d = XOpenDisplay(server.display.c_str());
    XWindowAttributes a{};
    const Window win = d && program.pid > 0 ? find_window(d, 622, 321, a) : 0;
    if (win && animating) {
        click(d, x, a.x + 151, a.y + 182); // the edit box
        type(d, x, {"0", "period", "5"});
        click(d, x, a.x + 101, a.y + 250); // Plot
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the curve grows
    }
    if (d) {
        XCloseDisplay(d); // our own connection must not see the server die
    }
    kill(server.pid, SIGKILL);
    waitpid(server.pid, nullptr, 0);
    const auto killed = std::chrono::steady_clock::now();
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() - killed < std::chrono::seconds(1)) {
        ended = waitpid(program.pid, &status, WNOHANG) == program.pid;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (!ended) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, &status, 0);
    }
    const std::string err = read_all(program.out);
    close(program.out);
    const bool ok =
        win && ended && WIFEXITED(status) && WEXITSTATUS(status) == 1 && err == kLostLine;
    if (!ok) {
        std::printf("window %s, %s, status %d (signal %d), stderr \"%s\"\n",
                    win ? "found" : "missing",
                    ended ? "ended within a second" : "still running after a second",
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    WIFSIGNALED(status) ? WTERMSIG(status) : 0, err.c_str());
    }
    return ok;
}

int run(const char* morvane) {
    XTest x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available\n");
        return 77;
    }
    for (bool animating : {false, true}) {
        int passed = 0;
        for (int i = 0; i < kTrials; ++i) {
            passed += trial(morvane, animating, x) ? 1 : 0;
        }
        std::printf("%d of %d trials %s\n", passed, kTrials, animating ? "animating" : "idle");
        check(passed == kTrials,
              animating ? "the display lost while the curve grows" : "the display lost while idle");
    }
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        std::printf("skipped: Xvfb is not installed\n");
        return 77;
    }
    return run_with_own_channel(argc, argv, "display_loss MORVANE", run);
}
