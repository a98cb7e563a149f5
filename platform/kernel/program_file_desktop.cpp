// platform/kernel/program_file_desktop.cpp: the program file of a desktop process.
// Implemented:  [x] the running executable, as /proc/self/exe names it
// Left out:  [ ] systems without /proc (the path is then unknown)
// Depends on: kernel/program_file.h, readlink(2)
#include "platform/kernel/program_file.h"

#include <climits>
#include <unistd.h>

namespace plat::kernel {

std::string host_program_file() {
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // A path that fills the whole buffer may have been cut short by readlink.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        return {};
    }
    return std::string(path, static_cast<size_t>(length));
}

} // namespace plat::kernel
