// platform/kernel/module.cpp: GetModuleFileName.
// Implemented:  [x] the full path of the running program file, truncated to the buffer
// Left out:  [ ] other modules than the program's own (the instance is not examined)
// Depends on: /proc/self/exe
#include "platform/win16/kernel.h"

#include <climits>
#include <cstring>
#include <unistd.h>

int GetModuleFileName(HINSTANCE /*instance*/, LPSTR buffer, int size) noexcept {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // A path that fills the whole buffer may have been cut short by readlink.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        buffer[0] = '\0';
        return 0;
    }
    size_t copied = static_cast<size_t>(length);
    if (copied > static_cast<size_t>(size - 1)) {
        copied = static_cast<size_t>(size - 1);
    }
    std::memcpy(buffer, path, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
