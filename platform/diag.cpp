// platform/diag.cpp: unsupported(), PLAT_ASSERT and the program's name in messages.
// Depends on: kernel/program_file.h (the program file the name is taken from)
#include "platform/diag.h"

#include "platform/kernel/program_file.h"

#include <algorithm>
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

std::string name_from_program_file() noexcept {
    try {
        return kernel::program_name_of(kernel::host_program_file());
    } catch (...) {
        return {}; // out of memory this early: the fallback below, which allocates nothing
    }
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
            std::fprintf(stderr, "%s: unsupported: %s\n", program_name(), text);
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

const char* program_name() noexcept {
    static const std::string name = name_from_program_file();
    return name.empty() ? "program" : name.c_str();
}

void prepare_line(PreparedLine& line, const char* text) noexcept {
    const int written =
        std::snprintf(line.text, sizeof line.text, "%s: %s\n", program_name(), text ? text : "");
    if (written <= 0) {
        line.size = 0;
        return;
    }
    line.size = std::min(static_cast<size_t>(written), sizeof line.text - 1);
    line.text[line.size - 1] = '\n'; // cut short, the newline goes where the text stops
}

} // namespace plat
