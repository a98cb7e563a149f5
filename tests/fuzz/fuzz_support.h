// tests/fuzz/fuzz_support.h: what the fuzz targets share: a check that stops the run with a
// message (libFuzzer keeps the input that did it), and the layer's counts of live objects, so
// that every input can be shown to leave nothing behind.
#pragma once

#include "platform/controls/controls.h"
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace morvane::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

// Everything the layer counts that an input could leak.
struct LiveCounts {
    size_t files = plat::kernel::open_files();
    size_t global_blocks = plat::kernel::live_global_blocks();
    size_t local_blocks = plat::kernel::live_local_blocks();
    size_t gdi_objects = plat::gdi::live_objects();
    size_t dcs = plat::gdi::live_dcs();
    size_t control_states = plat::controls::live_states();
    size_t unsupported = plat::unsupported_count();
    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

} // namespace morvane::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? (void)0 : ::morvane::fuzz::fail(__FILE__, __LINE__, #condition))
