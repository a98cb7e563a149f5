// morvane_scale: the real program enlarged twice (MORVANE_SCALE=2) on a 2048 x 1536 Xvfb.
//
//   morvane_scale MORVANE MORVANE-SNAPSHOT
//
// The window is 1244 x 642 at (404, 456); its pixels are exactly those of the snapshot tool's
// picture of the same state, each doubled; clicks and typing at doubled places land on the same
// controls, so Plot draws the whole curve, again the doubled picture. Exit code 77: skipped.
#include "platform/gdi/png.h"
#include "tests/support/x11_driver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace morvane::test::x11;

constexpr int kScale = 2;
constexpr int kWidth = 622, kHeight = 321;

std::string g_snapshot;
std::string g_dir;

// The snapshot tool's picture after `steps`, at the program's own pixels.
std::optional<plat::png::Image> snapshot(const std::string& steps, const char* name) {
    const std::string file = g_dir + "/" + name + ".png";
    const std::string command =
        "MORVANE_SCALE= '" + g_snapshot + "' " + steps + " shot:'" + file + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    return plat::png::read_png(file.c_str());
}

// Every window pixel is the picture's pixel at half its place.
bool doubled(const std::vector<uint32_t>& window, const plat::png::Image& picture) {
    if (window.size() != static_cast<size_t>(kWidth * kScale) * kHeight * kScale ||
        picture.w != kWidth || picture.h != kHeight) {
        return false;
    }
    for (int y = 0; y < kHeight * kScale; ++y) {
        for (int x = 0; x < kWidth * kScale; ++x) {
            if (window[static_cast<size_t>(y) * kWidth * kScale + x] !=
                picture.px[static_cast<size_t>(y / kScale) * kWidth + x / kScale]) {
                return false;
            }
        }
    }
    return true;
}

bool shows_doubled(Display* d, Window w, const std::optional<plat::png::Image>& picture,
                   std::chrono::milliseconds patience) {
    return picture &&
           eventually(
               [&] {
                   return doubled(window_pixels(d, w, kWidth * kScale, kHeight * kScale), *picture);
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

    setenv("MORVANE_SCALE", "2", 1);
    Child first = spawn(morvane);
    XWindowAttributes a{};
    const Window win = first.pid > 0 ? find_window(d, kWidth * kScale, kHeight * kScale, a) : 0;
    check(win != 0, "the window is 1244 x 642");
    if (!win) {
        return 1;
    }
    check(a.x == 404 && a.y == 456, "it lies in the middle of the 2048 x 1536 screen");
    check(shows_doubled(d, win, start, kPatience), "its pixels are the program's, doubled");

    XTest x = load_xtest();
    if (!x.ok()) {
        std::printf("skipped: XTest is not available; input not tested\n");
        return g_failures ? 1 : 0;
    }
    auto click_at = [&](int cx, int cy) { click(d, x, a.x + cx * kScale, a.y + cy * kScale); };
    click_at(151, 182); // the edit box
    type(d, x, {"0", "period", "5"});
    click_at(101, 250); // Plot
    check(shows_doubled(d, win, finished, std::chrono::seconds(30)),
          "typing and Plot at doubled places draw the whole curve, doubled");
    click_at(211, 250); // Close
    check(wait_exit(first.pid) == 0, "Close ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: morvane_scale MORVANE MORVANE-SNAPSHOT\n");
        return 2;
    }
    g_snapshot = argv[2];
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
