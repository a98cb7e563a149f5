// morvane_no_picture: the real program on the SDL2 backend under a real X server, started from a
// folder without its picture, as from a menu whose entry points at a copy moved elsewhere.
//
//   morvane_no_picture MORVANE
//
// A copy of MORVANE in a folder of its own, without BKGND.BMP, shows a box titled Morvane and
// no main window, writes the one stderr line that names the file, and Enter in the box ends it
// with 0. No window manager runs. Exit code 77: skipped.
#include "tests/support/x11_driver.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace morvane::test::x11;

std::string g_folder;

int run(const char* morvane) {
    Display* d = nullptr;
    XTest x;
    if (!connect_with_xtest(d, x)) {
        return 77;
    }
    const std::string copy = g_folder + "/morvane";
    std::error_code error;
    std::filesystem::copy_file(morvane, copy, error);
    check(!error, "the program is copied into a folder without its picture");

    Child program = spawn({copy.c_str()}, 2);
    const Window box = program.pid > 0 ? find_titled(d, "Morvane") : 0;
    check(box != 0, "a window titled Morvane appears");
    XWindowAttributes a{};
    check(box && XGetWindowAttributes(d, box, &a) && !(a.width == 622 && a.height == 321),
          "it is the box, not the main window");
    check(read_line(program.out) == "morvane: " + g_folder + "/BKGND.BMP: not found",
          "the stderr line names the file and the reason");
    type(d, x, {"Return"});
    check(wait_exit(program.pid) == 0, "Enter in the box ends the program with 0");
    XCloseDisplay(d);
    return g_failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    char dir[] = "/tmp/morvane-no-picture-XXXXXX";
    if (!mkdtemp(dir)) {
        return 1;
    }
    g_folder = dir;
    const int result = run_with_own_channel(argc, argv, "morvane_no_picture MORVANE",
                                            [](const char* program) { return run(program); });
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return result;
}
