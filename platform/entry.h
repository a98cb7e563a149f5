// platform/entry.h: starting a program on the layer.
//
// main() (platform/entry.cpp) picks the backend from the environment and hands over to
// run_program; a tool that made its own backend (a headless one it scripts) calls run_program
// itself with the program's WinMain.
#pragma once

#include "platform/backend/backend.h"
#include "platform/win16/types.h"

#include <memory>
#include <string>

namespace plat {

using WinMainProc = int(PASCAL*)(HINSTANCE, HINSTANCE, LPSTR, int);

struct EntryOptions {
    // Claim the single-instance channel of the user's desktop session (a second start there
    // gets a nonzero hPrevInstance). Off for tools and tests, which must not meet a running copy.
    bool instance_channel = true;
    // The channel's name; empty: the program's (plat::program_name(), from the program file).
    std::string program_name;
    int show_command = 1; // SW_SHOWNORMAL
};

// MORVANE_BACKEND=headless: the headless backend on a MORVANE_SCREEN=WxH screen (default
// 1024x768); anything else or unset: the host's (backend/host.h: SDL2 on the desktop). Null
// with the reason in `error`, never another backend instead.
std::unique_ptr<Backend> backend_from_environment(std::string& error);

// Starts the layer (start.h), sets the backend, claims the channel if asked, calls win_main
// with the arguments after argv[0] joined by spaces, releases the channel and returns
// win_main's result. The backend stays set afterwards, so that the caller can still look at it.
int run_program(WinMainProc win_main, std::unique_ptr<Backend> backend, int argc, char** argv,
                const EntryOptions& options);

} // namespace plat
