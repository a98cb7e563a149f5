// The handle table: what a handle value may be, however often its slots are reused, and that no
// value is ever handed out twice.
#include "platform/handles.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace plat {
namespace {

// The pointer layout where pointers are 32 bits (the page, an armhf build), whatever this host.
constexpr HandleLayout kThirtyTwoBitPointerHandles = handle_layout(31, 16);

TEST(HandleTable, LayoutsHoldWhatTheHeaderPromises) {
    const struct {
        const char* name;
        HandleLayout layout;
        size_t max_slots;
        uint64_t lifetime_handles;
    } cases[] = {
        {"files", kIntHandles, 256, 134'217'472},
        {"32-bit pointers", kThirtyTwoBitPointerHandles, 65'536, 134'152'192},
        {"this host's pointers", kPointerHandles, 65'536,
         sizeof(Handle) == 8 ? 65'536 * ((uint64_t{1} << 43) - 1) : 134'152'192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout.max_slots(), c.max_slots);
        EXPECT_EQ(c.layout.lifetime_handles(), c.lifetime_handles);
    }
    EXPECT_EQ(kPointerHandles.value_bits(), sizeof(Handle) * 8 - 1);
}

// One object made and deleted over and over, past the point where 11-bit generations of the 65
// slots the churn walks through used to wrap: the first handle stays refused, each fits
// its layout's bits (a file handle stays a positive int), and each slot's generations only
// grow, so no value comes twice.
TEST(HandleTable, ChurnNeverHandsOutAValueTwice) {
    const struct {
        const char* name;
        HandleLayout layout;
    } cases[] = {
        {"files", kIntHandles},
        {"32-bit pointers", kThirtyTwoBitPointerHandles},
        {"this host's pointers", kPointerHandles},
    };
    // A round more than the 2,047 generations of each: new slots replace the spent ones.
    const int cycles = ((1 << 11) + 1) * static_cast<int>(handle_bits::kFreeBeforeReuse + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandleTable<int> table(HandleKind::File, c.layout);
        const Handle first = table.add(-1);
        ASSERT_TRUE(table.remove(first));
        std::vector<Handle> last_generation(c.layout.max_slots(), 0);
        last_generation[0] = 1;
        for (int i = 0; i < cycles; ++i) {
            Handle h = table.add(i);
            ASSERT_NE(h, 0u) << "cycle " << i;
            ASSERT_EQ(h >> c.layout.value_bits(), 0u) << "cycle " << i;
            ASSERT_EQ(handle_kind(h), HandleKind::File);
            const Handle slot = (h >> handle_bits::kSlotShift) & c.layout.slot_mask();
            const Handle generation = h >> c.layout.generation_shift();
            ASSERT_GT(generation, last_generation[slot]) << "cycle " << i << " slot " << slot;
            last_generation[slot] = generation;
            ASSERT_EQ(table.lookup(first), nullptr) << "cycle " << i;
            ASSERT_EQ(*table.lookup(h), i);
            ASSERT_TRUE(table.remove(h));
        }
        if (c.layout.generation_bits > 11) {
            EXPECT_EQ(table.slot_count(), handle_bits::kFreeBeforeReuse + 1);
        }
    }
}

// Tiny layouts run a table to its end: it hands out every value of every slot once, never one
// again, refuses every stale handle on the way, keeps its live objects when spent, and then
// fails add() for good.
TEST(HandleTable, SpentTableRefusesInsteadOfReusing) {
    const struct {
        uint32_t slot_bits;
        uint32_t generation_bits;
        int held; // objects kept live while the rest churn
    } cases[] = {
        {0, 3, 0}, {2, 3, 0}, {2, 3, 1}, {3, 2, 3}, {7, 1, 5}, {8, 2, 0}, {8, 2, 70},
    };
    for (const auto& c : cases) {
        const HandleLayout layout{c.slot_bits, c.generation_bits};
        SCOPED_TRACE(::testing::Message() << c.slot_bits << " slot bits, " << c.generation_bits
                                          << " generation bits, " << c.held << " held");
        HandleTable<int> table(HandleKind::Pen, layout);
        std::unordered_set<Handle> seen;
        std::vector<Handle> stale;
        // Adds and removes until the table refuses; every handle on the way must be new.
        auto churn = [&] {
            for (Handle h; (h = table.add(1)) != 0;) {
                ASSERT_TRUE(seen.insert(h).second) << "a value handed out again";
                ASSERT_EQ(h >> layout.value_bits(), 0u);
                for (Handle old : stale) {
                    ASSERT_EQ(table.lookup(old), nullptr);
                }
                ASSERT_TRUE(table.remove(h));
                ASSERT_FALSE(table.remove(h));
                stale.push_back(h);
            }
        };
        std::vector<Handle> held;
        for (int i = 0; i < c.held; ++i) {
            held.push_back(table.add(2));
            ASSERT_TRUE(seen.insert(held.back()).second);
        }
        churn();
        for (Handle h : held) {
            ASSERT_NE(table.lookup(h), nullptr) << "a live object survives the others' end";
            ASSERT_TRUE(table.remove(h));
            stale.push_back(h);
        }
        // The held objects' slots have generations left.
        churn();
        EXPECT_EQ(seen.size(), layout.lifetime_handles());
        EXPECT_EQ(table.live_count(), 0u);
        EXPECT_EQ(table.slot_count(), layout.max_slots());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table.add(3), 0u) << "a spent table refuses for good";
        }
    }
}

} // namespace
} // namespace plat
