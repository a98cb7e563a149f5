// The handle table: what a handle value may be, however often its slot is reused.
#include "platform/handles.h"

#include <gtest/gtest.h>

#include <climits>

namespace plat {
namespace {

// An HFILE is an int: a file handle must stay a positive int while its generation wraps.
TEST(HandleTable, NarrowedHandlesStayPositiveIntsThroughGenerationWraps) {
    HandleTable<int> table(HandleKind::File, handle_bits::kIntGenerationBits);
    // Past two full turns of the 11-bit generation of every slot the churn walks through.
    const int cycles = 2 * (1 << handle_bits::kIntGenerationBits) *
                       static_cast<int>(handle_bits::kFreeBeforeReuse + 1);
    for (int i = 0; i < cycles; ++i) {
        Handle h = table.add(i);
        ASSERT_GT(h, 0u) << "cycle " << i;
        ASSERT_LE(h, static_cast<Handle>(INT_MAX)) << "cycle " << i;
        ASSERT_EQ(handle_kind(h), HandleKind::File);
        ASSERT_EQ(*table.lookup(h), i);
        ASSERT_TRUE(table.remove(h));
    }
    EXPECT_EQ(table.slot_count(), handle_bits::kFreeBeforeReuse + 1);
}

} // namespace
} // namespace plat
