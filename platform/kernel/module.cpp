// platform/kernel/module.cpp: GetModuleFileName.
// Implemented:  [x] the full path of the running program file, truncated to the buffer
//               [x] a program file named by the host that runs the program (a tool)
// Left out:  [ ] other modules than the program's own (the instance is not examined)
// Depends on: kernel/program_file.h (where the host says the program file lies)
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_file.h"
#include "platform/win16/kernel.h"

#include <cstring>
#include <string>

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
    return plat::kernel::host_program_file();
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
