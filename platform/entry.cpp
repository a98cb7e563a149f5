// platform/entry.cpp: main() of every program on the layer; the program supplies WinMain.
// Implemented:  [x] backend from the environment, one line on stderr and exit code 1 without
//                   one  [x] the single-instance channel
// Left out:  [ ] nothing else: run_program does the rest
// Depends on: entry.h, win16/user.h (WinMain)
#include "platform/entry.h"

#include "platform/win16/user.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::backend_from_environment(error);
    if (!backend) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    return plat::run_program(WinMain, std::move(backend), argc, argv, plat::EntryOptions{});
}
