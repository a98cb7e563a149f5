// platform/diag.h: the layer's two kinds of trouble, and the name its messages begin with.
//
// unsupported(): a call the program made that the layer does not implement in that form; it
// returns the call's failure value, and this records it once per distinct message on stderr and
// counts every occurrence, so that behaviour tests can demand a count of 0.
// PLAT_ASSERT: an invariant of the layer's own broken, which is a bug: report and abort.
#pragma once

#include <cstddef>

namespace plat {

[[gnu::format(printf, 1, 2)]] void unsupported(const char* format, ...) noexcept;
size_t unsupported_count() noexcept;

[[noreturn]] void assert_failed(const char* file, int line, const char* condition) noexcept;

// The running program's name, as each of the layer's messages begins: the program file's
// (kernel/program_file.h), so "morvane" for Morvane and "layer-demo" for the demo. Read the
// first time it is asked for, then kept.
const char* program_name() noexcept;

// "<program>: <text>\n", made ahead where formatting is safe, for a handler that may only
// write(2) it (Xlib calls its I/O error handler from deep inside a read). Text that does not
// fit the buffer is cut, the line still ends with its newline.
struct PreparedLine {
    char text[160] = {};
    size_t size = 0;
};
void prepare_line(PreparedLine& line, const char* text) noexcept;

} // namespace plat

#define PLAT_ASSERT(condition)                                                                     \
    ((condition) ? (void)0 : ::plat::assert_failed(__FILE__, __LINE__, #condition))
