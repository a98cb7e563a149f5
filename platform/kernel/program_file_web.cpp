// platform/kernel/program_file_web.cpp: the program file of the page.
// Implemented:  [x] a path in the page's own file system, in the folder where the build embeds
//                   the files that lie beside the desktop's program (BKGND.BMP)
// Left out:  [ ] the page's address (a program reads files beside its own, not URLs)
// Depends on: kernel/program_file.h, MORVANE_WEB_PROGRAM_DIR (cmake/Web.cmake)
#include "platform/kernel/program_file.h"

namespace plat::kernel {

std::string host_program_file() {
    return MORVANE_WEB_PROGRAM_DIR "/morvane";
}

} // namespace plat::kernel
