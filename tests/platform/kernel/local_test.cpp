// LocalAlloc and LocalFree: zero-filled fixed blocks whose handle is their address.
#include "platform/win16.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <cstring>

namespace morvane::test {
namespace {

using LocalTest = KernelTest;

// Allocates local blocks, writes through the handle itself with no lock step, and frees them.
// LocalFree returns null on success and the handle it was given on refusal, which is how the tests
// tell the two apart.
TEST_F(LocalTest, FixedBlocksAreZeroFilledAtTheirHandle) {
    // Size 0 must still give a handle that is not null, and 0xFFFF is the largest size below the
    // 0x10000 refused in the next test.
    const UINT sizes[] = {0, 1, 40, (256 + 2) * 4, 0xFFFF};
    for (UINT size : sizes) {
        SCOPED_TRACE(size);
        HLOCAL block = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, size);
        ASSERT_NE(block, nullptr);
        auto* bytes = static_cast<unsigned char*>(block);
        for (UINT i = 0; i < size; ++i) {
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
        }
        std::memset(bytes, 0xEE, size); // AddressSanitizer checks every byte is inside
        EXPECT_EQ(LocalFree(block), nullptr);
    }
}

TEST_F(LocalTest, RefusesWhatItCannotGive) {
    EXPECT_EQ(LocalAlloc(LPTR, 0x10000), nullptr) << "beyond a 64 KB heap";
    EXPECT_EQ(LocalAlloc(LPTR, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(LocalAlloc(0x0002, 16), nullptr) << "movable";
    // Of the three refusals only one is reported as unsupported; the two oversized requests are
    // not.
    m_expected_unsupported = 1;
}

TEST_F(LocalTest, LocalFreeRefusesWhatIsNotALiveBlock) {
    HLOCAL freed = LocalAlloc(LPTR, 16);
    ASSERT_EQ(LocalFree(freed), nullptr);
    HLOCAL live = LocalAlloc(LPTR, 16);
    ASSERT_NE(live, nullptr);
    int on_stack = 0;
    const size_t count = plat::kernel::live_local_blocks();
    // The last entry is a real global block, which LocalFree must not take for its own. It is
    // created inside the array, so bad[3] is the only way to free it afterwards.
    const HLOCAL bad[] = {freed, &on_stack, static_cast<char*>(live) + 1, GlobalAlloc(GHND, 16)};
    for (HLOCAL h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(LocalFree(h), h);
        EXPECT_EQ(plat::kernel::live_local_blocks(), count);
    }
    EXPECT_EQ(GlobalFree(bad[3]), nullptr);
    EXPECT_EQ(LocalFree(live), nullptr);
}

} // namespace
} // namespace morvane::test
