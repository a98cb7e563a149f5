// platform/kernel/program_icon.h: the program's icon, a PNG file linked into the program.
//
// A program's build links in a generated source (cmake: morvane_link_icon) whose static
// initialiser hands the bytes over before main(); tools and tests link none and have no icon.
#pragma once

#include <cstddef>

namespace plat::kernel {

struct LinkedFile {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

void set_program_icon(LinkedFile png) noexcept;
LinkedFile program_icon() noexcept; // size 0: none
} // namespace plat::kernel
