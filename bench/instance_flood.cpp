// instance_flood: second starts against the real program while another process of the same
// user floods its single-instance socket with connections, and what the flood costs the
// running copy.
//
//   instance_flood MORVANE [STARTS]
//
// Starts Morvane on the X server in DISPLAY, with a runtime folder of its own, waits for its
// window, then forks a flooder that opens connections to the socket as fast as it can (keeping
// the last 64 open, as a careless client would). Meanwhile STARTS second starts (default 20)
// make the two requests a real second start makes ("find", then "raise"), and the running
// copy's CPU is read from /proc over the flood. `make bench` runs it on a private Xvfb. Exit
// code 77: no display.
#include "platform/instance/instance.h"
#include "platform/instance/unix_socket.h"
#include "tests/support/x11_driver.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace morvane::test::x11;
using Clock = std::chrono::steady_clock;
using plat::instance::Channel;
using plat::instance::Role;

constexpr int kWidth = 622;
constexpr int kHeight = 321;
constexpr int kKeptOpen = 64;
constexpr auto kFloodLimit = std::chrono::seconds(60); // ends by itself, should we not

// The process's user and system time so far, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(end + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) { // state .. cmajflt
        fields >> skip;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

// The flooder's loop: connect, keep the last kKeptOpen, never send.
[[noreturn]] void flood(const std::string& path) {
    int kept[kKeptOpen];
    for (int& fd : kept) {
        fd = -1;
    }
    const auto until = Clock::now() + kFloodLimit;
    for (unsigned long n = 0; Clock::now() < until; ++n) {
        const int fd = plat::instance::connect_socket(path);
        if (fd >= 0) {
            int& slot = kept[n % kKeptOpen];
            if (slot >= 0) {
                close(slot);
            }
            slot = fd;
        }
    }
    _exit(0);
}

double percent(long ticks, Clock::duration over) {
    const double seconds = std::chrono::duration<double>(over).count();
    return 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

int run(const char* morvane, int starts) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    Child first = spawn(morvane);
    XWindowAttributes a{};
    if (first.pid <= 0 || !find_window(d, kWidth, kHeight, a)) {
        std::printf("the program's window did not appear\n");
        return 1;
    }
    const std::optional<std::string> path = plat::instance::socket_path("morvane");
    if (!path) {
        return 1;
    }
    const pid_t flooder = fork();
    if (flooder == 0) {
        flood(*path);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the flood under way
    const long ticks_before = cpu_ticks(first.pid);
    const auto started = Clock::now();
    int found = 0;
    int raised = 0;
    std::vector<double> times_ms;
    for (int i = 0; i < starts; ++i) {
        const auto asked = Clock::now();
        Channel second;
        if (second.claim(*path, false) == Role::Second) {
            found += second.request("find", "MorvaneMain") == std::optional<std::string>("yes");
            raised += second.request("raise", "MorvaneMain") == std::optional<std::string>("ok");
        }
        times_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto flooded = Clock::now() - started;
    const long ticks = cpu_ticks(first.pid) - ticks_before;
    kill(flooder, SIGKILL);
    waitpid(flooder, nullptr, 0);
    std::sort(times_ms.begin(), times_ms.end());
    std::printf("second starts during the flood: %d of %d found the window, %d of %d raised it; "
                "a start took %.0f ms (median), %.0f ms at most\n",
                found, starts, raised, starts, times_ms[times_ms.size() / 2], times_ms.back());
    std::printf("the running copy's CPU during the flood: %.0f %% of a core over %.1f s\n",
                percent(ticks, flooded), std::chrono::duration<double>(flooded).count());
    kill(first.pid, SIGTERM);
    wait_exit(first.pid);
    XCloseDisplay(d);
    return 0;
}

int g_starts = 20;

int run_default(const char* morvane) {
    return run(morvane, g_starts);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        g_starts = std::max(1, std::atoi(argv[2]));
        --argc;
    }
    return run_with_own_channel(argc, argv, "instance_flood MORVANE [STARTS]", run_default);
}
