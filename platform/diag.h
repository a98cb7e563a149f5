// platform/diag.h: the layer's two kinds of trouble.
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

} // namespace plat

#define PLAT_ASSERT(condition)                                                                     \
    ((condition) ? (void)0 : ::plat::assert_failed(__FILE__, __LINE__, #condition))
