// platform/kernel/module.cpp: GetModuleFileName.
// Implemented:  [x] the full path of the running program file, truncated to the buffer
// Left out:  [ ] other modules than the program's own (the instance is not examined)
//               [x] a program file named by the host that runs the program (a tool)
// Depends on: /proc/self/exe
#include "platform/kernel/kernel.h"
#include "platform/win16/kernel.h"

#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string& named_module() {
    static std::string path;
    return path;
}

// The program file's path, or an empty one when it cannot be read whole.
std::string module_path() {
    if (!named_module().empty()) {
        return named_module();
    }
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // A path that fills the whole buffer may have been cut short by readlink.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        return {};
    }
    return std::string(path, static_cast<size_t>(length));
}

} // namespace

void plat::kernel::set_module_file_name(const char* path) noexcept {
    try {
        named_module() = path ? path : "";
    } catch (...) {
        named_module().clear();
    }
}

int GetModuleFileName(HINSTANCE /*instance*/, LPSTR buffer, int size) noexcept {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::string path;
    try {
        path = module_path();
    } catch (...) {
    }
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    size_t copied = path.size();
    if (copied > static_cast<size_t>(size - 1)) {
        copied = static_cast<size_t>(size - 1);
    }
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
