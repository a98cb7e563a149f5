// morvane_wine: the Windows build's morvane.exe under Wine, on a real X server (Xvfb, 1024 x 768).
//
//   morvane_wine MORVANE.EXE MORVANE-SNAPSHOT [PICTURE.png]
//
// Runs `wine MORVANE.EXE` (WINEPREFIX and the rest come from the environment) and drives it as
// morvane_xvfb drives the desktop program: the window in the middle of the screen; 0.5 and Plot
// start the curve; a refused coefficient typed meanwhile brings the Range Error box, and the
// curve grows on behind it to its end; then the graph panel is the desktop program's (the
// snapshot tool's picture) pixel for pixel, except the two axis titles, whose fonts Wine
// chooses; a second start opens no window and ends with 0; Close ends the program with 0.
// PICTURE.png, when given, receives the window with its curve.
// Exit code 77: skipped.
#include "platform/gdi/png.h"
#include "tests/support/snapshot_picture.h"
#include "tests/windows/wine_panel.h"
#include "tests/windows/wine_window.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace morvane::test::x11;
using namespace morvane::test::wine;
using morvane::test::snapshot_picture;

std::string g_snapshot;
std::string g_picture;
std::string g_dir;

void save_picture(std::vector<uint32_t> px) {
    if (g_picture.empty() || px.size() != static_cast<size_t>(kWidth) * kHeight) {
        return;
    }
    check(plat::png::write_png(g_picture.c_str(), {px.data(), kWidth, kHeight, kWidth}),
          "the window's picture is written");
}

// The most Morvane windows seen while a second copy runs, and how that copy ended.
int second_start(Display* d, const char* exe, int& exit_code) {
    Child second = spawn({"wine", exe});
    int most = 0;
    exit_code = -1;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (second.pid > 0 && std::chrono::steady_clock::now() < until) {
        most = std::max(most, count_windows(d, kWidth, kHeight));
        int status = 0;
        if (waitpid(second.pid, &status, WNOHANG) == second.pid) {
            exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::max(most, count_windows(d, kWidth, kHeight));
}

int run_exe(const char* exe) {
    Display* d = nullptr;
    XTest x;
    if (!connect_with_xtest(d, x)) {
        return 77;
    }
    const std::optional<plat::png::Image> desktop =
        snapshot_picture(g_snapshot, "type:0.5 click:plot wait:6100", g_dir + "/desktop.png");
    check(desktop.has_value(), "the snapshot tool draws the desktop program's picture");

    Child first = spawn({"wine", exe});
    XWindowAttributes a{};
    const Window win = first.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    check(win != 0, "morvane.exe's window appears");
    if (!win) {
        return 1;
    }
    check(a.x == 202 && a.y == 228, "the window lies in the middle of the 1024 x 768 screen");

    // The box comes while the curve grows: the ticks go on through the box's own message loop.
    click_client(d, x, a, kEditX, kEditY);
    type(d, x, {"0", "period", "5"});
    click_client(d, x, a, kPlotX, kPlotY);
    click_client(d, x, a, kEditX, kEditY);
    type(d, x, {"End", "BackSpace", "BackSpace", "BackSpace", "2"});
    click_client(d, x, a, kPlotX, kPlotY);
    check(find_titled(d, "Range Error") != 0, "a refused coefficient brings the Range Error box");
    const int reached = rightmost_red(d, win);
    check(reached >= 0 && eventually([&] { return rightmost_red(d, win) > reached; }),
          "the curve grows on while the box is open");
    type(d, x, {"Return"});
    check(eventually(
              [&] { return find_titled(d, "Range Error", std::chrono::milliseconds(0)) == 0; }),
          "Enter closes the box");
    check(
        eventually([&] { return rightmost_red(d, win) == kLastColumn; }, std::chrono::seconds(30)),
        "0.5 and Plot draw the whole curve, the refused text changing nothing");
    // The edit box shows 0.5 again, as in the desktop program's picture.
    click_client(d, x, a, kEditX, kEditY);
    type(d, x, {"End", "BackSpace", "0", "period", "5"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<uint32_t> shown = window_pixels(d, win, kWidth, kHeight);
    check(desktop && same_panel(shown, *desktop),
          "the graph panel is the desktop program's, but for the axis titles");
    save_picture(shown);

    int second_exit = -1;
    check(second_start(d, exe, second_exit) == 1, "a second start opens no second window");
    check(second_exit == 0, "a second start ends with 0");
    check(waitpid(first.pid, nullptr, WNOHANG) == 0, "the first copy runs on");

    click_client(d, x, a, kCloseX, kCloseY);
    check(wait_exit(first.pid) == 0, "Close ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "morvane_wine MORVANE.EXE MORVANE-SNAPSHOT [PICTURE.png]";
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    g_snapshot = argv[2];
    g_picture = argc == 4 ? argv[3] : "";
    char dir[] = "/tmp/morvane-wine-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    g_dir = dir;
    const int result = run_with_own_channel(2, argv, usage, run_exe);
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}
