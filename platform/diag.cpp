// platform/diag.cpp: unsupported() and PLAT_ASSERT.
#include "platform/diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace plat {

namespace {
size_t g_unsupported = 0;
std::set<std::string>& reported() {
    static std::set<std::string> messages;
    return messages;
}
} // namespace

void unsupported(const char* format, ...) noexcept {
    ++g_unsupported;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    try {
        if (reported().insert(text).second) {
            std::fprintf(stderr, "morvane platform: unsupported: %s\n", text);
        }
    } catch (...) {
        // Out of memory while reporting: the count above still holds.
    }
}

size_t unsupported_count() noexcept {
    return g_unsupported;
}

void assert_failed(const char* file, int line, const char* condition) noexcept {
    std::fprintf(stderr, "%s:%d: layer invariant broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace plat
