// morvane_scale: the real program enlarged SCALE times (MORVANE_SCALE; 2 unless given) on an
// Xvfb SCALE times 1024 x 768 (2048 x 1536).
//
//   morvane_scale MORVANE MORVANE-SNAPSHOT [SCALE]
//
// The window is SCALE times 622 x 321 at SCALE times (202, 228); its pixels are exactly those of
// the snapshot tool's picture of the same state, each a SCALE x SCALE block; clicks and typing at
// enlarged places land on the same controls, so Plot draws the whole curve, again the enlarged
// picture. SCALE 1 is the program as it is: the ARM builds run it so under emulation
// (tests/arm/). Exit code 77: skipped.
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
constexpr int kLeft = 202, kTop = 228; // in the middle of a 1024 x 768 screen

int g_scale = 2;

std::string g_snapshot;
std::string g_dir;

// The snapshot tool's picture after `steps`, kept in the output folder as `name`.png.
std::optional<plat::png::Image> snapshot(const std::string& steps, const char* name) {
    return morvane::test::snapshot_picture(g_snapshot, steps, g_dir + "/" + name + ".png");
}

// Every window pixel is the picture's pixel at its place divided by the scale.
bool enlarged(const std::vector<uint32_t>& window, const plat::png::Image& picture) {
    const int s = g_scale;
    if (window.size() != static_cast<size_t>(kWidth * s) * kHeight * s || picture.w != kWidth ||
        picture.h != kHeight) {
        return false;
    }
    for (int y = 0; y < kHeight * s; ++y) {
        for (int x = 0; x < kWidth * s; ++x) {
            if (window[static_cast<size_t>(y) * kWidth * s + x] !=
                picture.px[static_cast<size_t>(y / s) * kWidth + x / s]) {
                return false;
            }
        }
    }
    return true;
}

bool shows_enlarged(Display* d, Window w, const std::optional<plat::png::Image>& picture,
                    std::chrono::milliseconds patience) {
    return picture &&
           eventually(
               [&] {
                   return enlarged(window_pixels(d, w, kWidth * g_scale, kHeight * g_scale),
                                   *picture);
               },
               patience);
}

int run(const char* morvane) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("skipped: no X display\n");
        return 77;
    }
    const auto start = snapshot("", "start");
    const auto finished = snapshot("type:0.5 click:plot wait:6100", "finished");
    check(start && finished, "the snapshot tool draws the pictures to compare with");

    setenv("MORVANE_SCALE", std::to_string(g_scale).c_str(), 1);
    Child first = spawn(morvane);
    XWindowAttributes a{};
    const Window win = first.pid > 0 ? find_window(d, kWidth * g_scale, kHeight * g_scale, a) : 0;
    check(win != 0, "the window is SCALE times 622 x 321");
    if (!win) {
        return 1;
    }
    check(a.x == kLeft * g_scale && a.y == kTop * g_scale,
          "it lies in the middle of the SCALE times 1024 x 768 screen");
    check(shows_enlarged(d, win, start, kPatience), "its pixels are the program's, enlarged");

    XTest x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available; input not tested\n");
        return g_failures ? 1 : 0;
    }
    auto click_at = [&](int cx, int cy) { click(d, x, a.x + cx * g_scale, a.y + cy * g_scale); };
    click_at(151, 182); // the edit box
    type(d, x, {"0", "period", "5"});
    click_at(101, 250); // Plot
    check(shows_enlarged(d, win, finished, std::chrono::seconds(30)),
          "typing and Plot at enlarged places draw the whole curve, enlarged");
    click_at(211, 250); // Close
    check(wait_exit(first.pid) == 0, "Close ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: morvane_scale MORVANE MORVANE-SNAPSHOT [SCALE]\n");
        return 2;
    }
    g_snapshot = argv[2];
    g_scale = argc == 4 ? std::atoi(argv[3]) : 2;
    if (g_scale < 1 || g_scale > 4) {
        std::fprintf(stderr, "morvane_scale: SCALE is 1 to 4\n");
        return 2;
    }
    char dir[] = "/tmp/morvane-scale-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    g_dir = dir;
    const int result = run_with_own_channel(2, argv, "morvane_scale MORVANE MORVANE-SNAPSHOT", run);
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}
