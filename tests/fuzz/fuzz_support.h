// tests/fuzz/fuzz_support.h: what the fuzz targets share: a check that stops the run with a
// message (libFuzzer keeps the input that did it), and the layer's counts of live objects
// (tests/support/live_counts.h), so that every input can be shown to leave nothing behind.
#pragma once

#include "tests/support/live_counts.h"

#include <cstdio>
#include <cstdlib>

namespace morvane::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace morvane::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? (void)0 : ::morvane::fuzz::fail(__FILE__, __LINE__, #condition))
