// tests/support/live_counts.h: everything the layer counts that a program or a test could leak
// or get wrong: GDI objects, DCs, memory blocks, files, control records, unsupported calls.
// Taken at a start and compared at the end (header only: the fuzz targets and the soak use it
// without GoogleTest).
#pragma once

#include "platform/controls/controls.h"
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

#include <cstddef>

namespace morvane::test {

struct LiveCounts {
    size_t gdi_objects = plat::gdi::live_objects();
    size_t dcs = plat::gdi::live_dcs();
    size_t global_blocks = plat::kernel::live_global_blocks();
    size_t local_blocks = plat::kernel::live_local_blocks();
    size_t files = plat::kernel::open_files();
    size_t control_states = plat::controls::live_states();
    size_t unsupported = plat::unsupported_count();
    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

} // namespace morvane::test
