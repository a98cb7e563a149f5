// tests/support/moving_blocks.cpp: every test program runs with movable blocks that move.
//
// A pointer to a global block kept past GlobalUnlock then points at freed memory, which
// AddressSanitizer reports at the faulty read. The linker is told to keep this file (see
// tests/CMakeLists.txt), since no test refers to it by name.
#include "platform/kernel/kernel.h"

#include <gtest/gtest.h>

namespace {

class MovingBlocks : public ::testing::Environment {
public:
    void SetUp() override { plat::kernel::set_moving_blocks(true); }
};

[[maybe_unused]] ::testing::Environment* const kMovingBlocks =
    ::testing::AddGlobalTestEnvironment(new MovingBlocks);

} // namespace

extern "C" void morvane_moving_blocks_environment() {}
