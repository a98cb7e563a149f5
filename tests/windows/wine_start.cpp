// wine_start: morvane.exe under Wine starts, draws its picture and shows its own icon, wherever
// it lies; on a real X server (Xvfb, 1024 x 768), run by test-windows.sh.
//
//   wine_start MORVANE-SNAPSHOT DATA-DIR EXE...
//
// Runs `wine EXE` for each EXE in turn (a Windows path or a Unix one; WINEPREFIX and the rest
// come from the environment): its window appears, its graph panel is the desktop program's as
// it starts (the snapshot tool's picture, but for the axis titles, whose fonts Wine chooses),
// the window's icon on the X server (_NET_WM_ICON, which Wine sets from the window's class) is
// the program's 32 and 16 pixel images (DATA-DIR/morvane-32.png, -16.png), and Close ends the
// program with 0. Exit code 77: skipped.
#include "tests/support/snapshot_picture.h"
#include "tests/windows/wine_panel.h"
#include "tests/windows/wine_window.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace morvane::test::x11;
using namespace morvane::test::wine;
using morvane::test::snapshot_picture;

std::optional<plat::png::Image> read_icon(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    return plat::png::read_png_with_alpha(bytes.data(), bytes.size());
}

// Among the images of _NET_WM_ICON (width, height, then ARGB rows), the one of the PNG's size
// holds the PNG's pixels: exactly where opaque, within a step of rounding where translucent.
bool icon_has(const std::vector<unsigned long>& icon, const plat::png::Image& png) {
    for (size_t at = 0; at + 2 <= icon.size();) {
        const size_t w = icon[at], h = icon[at + 1], pixels = w * h;
        if (at + 2 + pixels > icon.size()) {
            return false;
        }
        if (w == static_cast<size_t>(png.w) && h == static_cast<size_t>(png.h)) {
            int differing = 0;
            for (size_t i = 0; i < pixels; ++i) {
                const uint32_t got = static_cast<uint32_t>(icon[at + 2 + i]);
                const uint32_t want = png.px[i];
                for (int shift = 0; shift < 32; shift += 8) {
                    const int a = static_cast<int>((got >> shift) & 0xFF);
                    const int b = static_cast<int>((want >> shift) & 0xFF);
                    const bool opaque = (want >> 24) == 0xFF;
                    const int allowed = opaque ? 0 : (want >> 24) == 0 ? 255 : 2;
                    differing += std::abs(a - b) > allowed;
                }
            }
            if (differing > 0) {
                std::printf("  the %zu x %zu icon differs in %d channels\n", w, h, differing);
            }
            return differing == 0;
        }
        at += 2 + pixels;
    }
    std::printf("  no %d x %d image in _NET_WM_ICON\n", png.w, png.h);
    return false;
}

int run(const std::string& snapshot, const std::string& data, const std::vector<char*>& exes,
        const std::string& dir) {
    Display* d = nullptr;
    XTest x;
    if (!connect_with_xtest(d, x)) {
        return 77;
    }
    const std::optional<plat::png::Image> desktop =
        snapshot_picture(snapshot, "", dir + "/desktop-start.png");
    check(desktop.has_value(), "the snapshot tool draws the desktop program as it starts");
    const std::optional<plat::png::Image> icon32 = read_icon(data + "/morvane-32.png");
    const std::optional<plat::png::Image> icon16 = read_icon(data + "/morvane-16.png");
    check(icon32 && icon16, "the program's 32 and 16 pixel icons are read");

    for (const char* exe : exes) {
        const std::string path = exe;
        if (path.size() > 72) {
            std::printf("  %s...%s (%zu characters)\n", path.substr(0, 16).c_str(),
                        path.substr(path.size() - 16).c_str(), path.size());
        } else {
            std::printf("  %s\n", exe);
        }
        Child program = spawn({"wine", exe});
        XWindowAttributes a{};
        const Window win = program.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
        if (!check(win != 0, "morvane.exe's window appears")) {
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        check(desktop && same_panel(window_pixels(d, win, kWidth, kHeight), *desktop),
              "the graph panel shows the picture, as the desktop program's does");
        const std::vector<unsigned long> icon = long_property(d, win, "_NET_WM_ICON");
        check(icon32 && icon_has(icon, *icon32), "the window's icon is the program's 32 x 32 one");
        check(icon16 && icon_has(icon, *icon16), "and its 16 x 16 one");
        click_client(d, x, a, kCloseX, kCloseY);
        check(wait_exit(program.pid) == 0, "Close ends the program with 0");
        check(eventually([&] { return count_windows(d, kWidth, kHeight) == 0; }),
              "its window is gone");
    }
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: wine_start MORVANE-SNAPSHOT DATA-DIR EXE...\n");
        return 2;
    }
    char dir[] = "/tmp/morvane-wine-start-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    // The snapshot tool's single-instance channel apart from any copy the user runs.
    setenv("XDG_RUNTIME_DIR", dir, 1);
    unsetenv("MORVANE_BACKEND");
    XSetErrorHandler(count_x_error);
    const int result = run(argv[1], argv[2], std::vector<char*>(argv + 3, argv + argc), dir);
    for (pid_t pid : g_started) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}
