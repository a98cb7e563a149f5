// platform/kernel/kernel.h: what the layer and its tests see of kernel/ beyond the API.
//
// Counts of live objects for leak checks, and the checking mode in which movable blocks move.
#pragma once

#include <cstddef>

namespace plat::kernel {

// In this mode every GlobalLock of a movable block whose lock count is 0 moves the block to
// fresh memory (contents kept, old memory freed), so a pointer kept past its GlobalUnlock is a
// use-after-free that AddressSanitizer reports where it happens. Off by default; on from the
// start when MORVANE_MOVING_BLOCKS=1 is in the environment.
void set_moving_blocks(bool on) noexcept;
bool moving_blocks() noexcept;

// A host that runs the program on its behalf (the snapshot tool) names the program file that
// GetModuleFileName reports; null or "" goes back to the running executable.
void set_module_file_name(const char* path) noexcept;

size_t live_global_blocks() noexcept;
size_t live_local_blocks() noexcept;
size_t open_files() noexcept;

// The largest global block GlobalAlloc grants; larger requests get 0.
constexpr size_t kMaxGlobalBlock = size_t{64} << 20;
// A local heap lives in one 64 KB segment: no block of it can be larger.
constexpr size_t kMaxLocalBlock = 0xFFFF;
// Memory asked for without a zero-fill flag is filled with this byte, so that code which
// relies on fresh memory being zero shows its fault in tests.
constexpr unsigned char kUninitialisedFill = 0xA5;

} // namespace plat::kernel
