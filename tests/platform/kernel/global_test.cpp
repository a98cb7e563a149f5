// GlobalAlloc and friends: lock counting, discarded and large blocks, and blocks that move.
#include "platform/win16.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <cstring>

namespace morvane::test {
namespace {

// Allocates global blocks, locks and frees them, and checks what each call returns for live,
// discarded, freed and invalid handles. The fixture saves the process-wide moving switch in SetUp
// and restores it in TearDown, because one test turns it off and later tests count on the value
// they began with. Both overrides also run KernelTest's, which compares the live block and
// unsupported counts before and after. So each test must free what it allocates and state in
// m_expected_unsupported how many reports it provokes.
class GlobalTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        m_moving = plat::kernel::moving_blocks();
    }
    void TearDown() override {
        plat::kernel::set_moving_blocks(m_moving);
        KernelTest::TearDown();
    }

private:
    bool m_moving = false;
};

// Size 0 gives true without reading p.
bool all_zero(const void* p, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

// Looks at the switch as the program was started, so it relies on TearDown having undone what
// other tests set.
TEST_F(GlobalTest, TestProgramsRunWithMovingBlocks) {
    EXPECT_TRUE(plat::kernel::moving_blocks()) << "tests/support/moving_blocks.cpp not linked";
}

TEST_F(GlobalTest, CountsLocksAndWillNotFreeALockedBlock) {
    HGLOBAL block = GlobalAlloc(GHND, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 40u);
    // Zero means that no lock remains, so it is the answer both for a block never locked and for
    // the last unlock.
    EXPECT_EQ(GlobalUnlock(block), 0) << "never locked";

    void* first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(all_zero(first, 40));
    EXPECT_EQ(GlobalLock(block), first) << "a locked block stays put";
    // GlobalFree hands the handle back when it refuses and null when it succeeds. The refusal must
    // leave both locks in place: the next unlock goes from 2 to 1 and returns TRUE, the one after
    // it from 1 to 0.
    EXPECT_EQ(GlobalFree(block), block) << "locked";
    EXPECT_EQ(GlobalUnlock(block), TRUE) << "one lock left";
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalUnlock(block), 0) << "already unlocked";

    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr) << "freed";
    EXPECT_EQ(GlobalFree(block), block) << "freed twice";
}

TEST_F(GlobalTest, SizeZeroIsADiscardedBlock) {
    HGLOBAL block = GlobalAlloc(GHND, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalTest, BlocksAbove64KAreOneRange) {
    // 14 + 65,536 + 100 + 70,000 = 135,650 bytes, more than two 64 KB segments, all reached
    // through one pointer.
    const DWORD size = 14 + 2 * 32768 + 100 + 70000;
    const UINT flags[] = {GHND, GMEM_FIXED | GMEM_ZEROINIT};
    for (UINT f : flags) {
        SCOPED_TRACE(f);
        HGLOBAL block = GlobalAlloc(f, size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), size);
        auto* p = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(all_zero(p, size));
        std::memset(p, 0x5A, size); // AddressSanitizer checks every byte is inside
        EXPECT_EQ(GlobalUnlock(block), 0);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

TEST_F(GlobalTest, RefusesAbsurdSizesAndUnknownFlags) {
    struct Request {
        UINT flags;
        DWORD size;
    };
    const Request refused[] = {
        {GHND, 0xFFFFFFFFu},
        {GHND, static_cast<DWORD>(plat::kernel::kMaxGlobalBlock + 1)},
        {GMEM_FIXED, 0x80000000u},
        {GHND | 0x0100, 16}, // discardable
        {0x2000, 16},        // shared
    };
    for (const Request& r : refused) {
        SCOPED_TRACE(::testing::Message() << "flags " << r.flags << " size " << r.size);
        EXPECT_EQ(GlobalAlloc(r.flags, r.size), nullptr);
    }
    // Five requests are refused but only two reports are expected, as many as there are requests
    // with unknown flags. An absurd size is simply answered with null.
    m_expected_unsupported = 2;
}

TEST_F(GlobalTest, RefusesBadHandles) {
    HGLOBAL freed = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    // Allocated after the first block was freed: if it were given the same handle again, freed
    // would be valid and the loop below would fail.
    HGLOBAL live = GlobalAlloc(GHND, 8);
    int local = 0;
    // Null, a freed handle, an address the allocator never gave out, a small number, and a live
    // handle off by one.
    const HGLOBAL bad[] = {nullptr, freed, &local, reinterpret_cast<HGLOBAL>(uintptr_t{12345}),
                           reinterpret_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(live) + 1)};
    for (HGLOBAL h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(GlobalLock(h), nullptr);
        EXPECT_EQ(GlobalUnlock(h), FALSE);
        EXPECT_EQ(GlobalSize(h), 0u);
        EXPECT_EQ(GlobalFree(h), h);
    }
    // Succeeds only if the near miss of live + 1 did not free the block in the loop.
    EXPECT_EQ(GlobalFree(live), nullptr);
}

TEST_F(GlobalTest, UnlockedMovableBlocksMoveWhenMovingIsOn) {
    struct Case {
        const char* name;
        bool moving;
        UINT flags;
        bool moves;
    };
    const Case cases[] = {
        {"movable, moving on", true, GHND, true},
        {"movable, moving off", false, GHND, false},
        {"fixed, moving on", true, GMEM_FIXED | GMEM_ZEROINIT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::kernel::set_moving_blocks(c.moving);
        HGLOBAL block = GlobalAlloc(c.flags, 100000);
        ASSERT_NE(block, nullptr);
        auto* before = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(before, nullptr);
        std::memcpy(before, "kept", 5);
        // Marks the last of the 100,000 bytes, so that a move which copies only part of the block
        // shows.
        before[99999] = 0x77;
        // The address is taken as a number: the memory behind it may be gone.
        const uintptr_t old_address = reinterpret_cast<uintptr_t>(before);
        EXPECT_EQ(GlobalUnlock(block), 0);
        auto* after = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(after, nullptr);
        // Moving needs both the switch and a movable block; with either one absent the address
        // must be the same after unlocking and locking again.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(after) != old_address, c.moves);
        EXPECT_STREQ(reinterpret_cast<char*>(after), "kept");
        EXPECT_EQ(after[99999], 0x77);
        EXPECT_EQ(GlobalUnlock(block), 0);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The body of EXPECT_DEATH runs in a child process, so the lock taken there does not count here
// and the final GlobalFree still finds the block unlocked. Locking again before the read makes
// sure the block has moved, whether that happens on unlock or on lock. The pointer is volatile so
// that the unused read is not optimised away.
TEST_F(GlobalTest, APointerKeptPastUnlockIsCaught) {
    plat::kernel::set_moving_blocks(true);
    HGLOBAL block = GlobalAlloc(GHND, 64);
    ASSERT_NE(block, nullptr);
    auto* kept = static_cast<volatile unsigned char*>(GlobalLock(block));
    GlobalUnlock(block);
    EXPECT_DEATH(
        {
            GlobalLock(block);
            (void)kept[0];
        },
        "heap-use-after-free");
    EXPECT_EQ(GlobalFree(block), nullptr);
}
#endif

} // namespace
} // namespace morvane::test
