// platform/kernel/program_icon.cpp: where the program's linked-in icon is kept.
// Implemented:  [x] one icon per program, set before main()
// Left out:  [ ] other resources (the program reads its picture from a file)
// Depends on: kernel/program_icon.h
#include "platform/kernel/program_icon.h"

namespace plat::kernel {

namespace {

// A function's static, so that a generated initialiser in another file may run first.
LinkedFile& icon() {
    static LinkedFile file;
    return file;
}

} // namespace

void set_program_icon(LinkedFile png) noexcept {
    icon() = png;
}

LinkedFile program_icon() noexcept {
    return icon();
}

} // namespace plat::kernel
