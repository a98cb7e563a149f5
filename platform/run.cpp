// platform/run.cpp: the start-up every program on the layer shares.
// Implemented:  [x] backend chosen by the environment, no silent fallback
//               [x] the layer's start-up (start.h)  [x] the command line
//               [x] single-instance channel claimed before WinMain, named after the program
// Left out:  [ ] quoting of arguments that hold spaces (the command line is only joined)
// Depends on: backend/headless.h, backend/host.h (the host's backend), instance/instance.h,
//             start.h, diag.h (the program's name)
#include "platform/entry.h"

#include "platform/backend/headless.h"
#include "platform/backend/host.h"
#include "platform/diag.h"
#include "platform/instance/instance.h"
#include "platform/start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace plat {

namespace {

// Instance handles are never dereferenced; any two distinct nonzero values do.
HINSTANCE const kThisInstance = reinterpret_cast<HINSTANCE>(uintptr_t{1});
HINSTANCE const kOtherInstance = reinterpret_cast<HINSTANCE>(uintptr_t{2});

std::optional<Size> parse_screen(const char* text) {
    int w = 0;
    int h = 0;
    char extra = 0;
    if (std::sscanf(text, "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0 || w > 16384 ||
        h > 16384) {
        return std::nullopt;
    }
    return Size{w, h};
}

std::vector<char> command_line(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        line += i > 1 ? " " : "";
        line += argv[i];
    }
    return std::vector<char>(line.c_str(), line.c_str() + line.size() + 1);
}

} // namespace

std::unique_ptr<Backend> backend_from_environment(std::string& error) {
    const char* which = std::getenv("MORVANE_BACKEND");
    if (which && std::strcmp(which, "headless") == 0) {
        const char* screen = std::getenv("MORVANE_SCREEN");
        std::optional<Size> size = screen ? parse_screen(screen) : Size{1024, 768};
        if (!size) {
            error = "MORVANE_SCREEN must be WIDTHxHEIGHT, e.g. 1024x768";
            return nullptr;
        }
        return std::make_unique<HeadlessBackend>(*size);
    }
    return make_host_backend(error);
}

int run_program(WinMainProc win_main, std::unique_ptr<Backend> backend, int argc, char** argv,
                const EntryOptions& options) {
    PLAT_ASSERT(win_main != nullptr && backend != nullptr);
    start_layer();
    set_backend(std::move(backend));
    instance::Role role = instance::Role::Alone;
    if (options.instance_channel) {
        role = instance::claim_for_program(options.program_name.empty() ? program_name()
                                                                        : options.program_name);
    }
    std::vector<char> line = command_line(argc, argv);
    int result = win_main(kThisInstance, role == instance::Role::Second ? kOtherInstance : nullptr,
                          line.data(), options.show_command);
    instance::release();
    return result;
}

} // namespace plat
