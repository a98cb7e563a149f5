// platform/entry.cpp: main() of every program on the layer; the program supplies WinMain.
// Implemented:  [x] --help and --version, answered on stdout before any backend is made, so
//                   without a display  [x] backend from the environment, one line on stderr
//                   and exit code 1 without one  [x] the single-instance channel
// Left out:  [ ] other options: every other argument is passed on to WinMain unread
// Depends on: entry.h, diag.h (the program's name), win16/user.h (WinMain); MORVANE_VERSION
//             from the build
#include "platform/entry.h"

#include "platform/diag.h"
#include "platform/win16/user.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

const char kHelp[] =
    "Usage: %s [--help | --version]\n"
    "Start the program in a window of its own; any other argument is ignored.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Environment:\n"
    "  MORVANE_SCALE=N           enlarge the window N times (1 to 4); unset: from the\n"
    "                            desktop's scale (GDK_SCALE, QT_SCALE_FACTOR, Xft.dpi) or the\n"
    "                            display's DPI\n"
    "  MORVANE_BACKEND=headless  run on a virtual screen and clock instead of a window\n"
    "  MORVANE_SCREEN=WxH        that virtual screen's size (default 1024x768)\n";

// The first --help or --version among the arguments is answered; true when one was.
bool answered_help_or_version(int argc, char** argv, int& exit_code) {
    const std::string name =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(kHelp, name.c_str());
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name.c_str(), MORVANE_VERSION);
        } else {
            continue;
        }
        exit_code = std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (int exit_code = 0; answered_help_or_version(argc, argv, exit_code)) {
        return exit_code;
    }
    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::backend_from_environment(error);
    if (!backend) {
        std::fprintf(stderr, "%s: %s\n", plat::program_name(), error.c_str());
        return 1;
    }
    return plat::run_program(WinMain, std::move(backend), argc, argv, plat::EntryOptions{});
}
