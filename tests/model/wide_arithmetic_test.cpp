// The 128-bit steps: the fallbacks in 64-bit words against the compiler's 128-bit integer.
#include "model/wide_arithmetic.h"

#include <gtest/gtest.h>

#include <random>

namespace {

#if defined(__SIZEOF_INT128__)

using U128 = unsigned __int128;

// The high word is widened before the shift, because shifting a 64-bit value by 64 is undefined.
U128 Join(WideWord w) {
    return (static_cast<U128>(w.high) << 64) | w.low;
}

// Puts the fallback and the general function through the same operands, with the built-in 128-bit
// type giving the expected results. The divisor must not be 0, since it is also used to reduce a.
void ExpectBoth(uint64_t a, uint64_t b, uint64_t divisor) {
    SCOPED_TRACE(::testing::Message() << std::hex << a << " " << b << " / " << divisor);
    const U128 product = static_cast<U128>(a) * b;
    EXPECT_TRUE(Join(MultiplyInPieces(a, b)) == product);
    EXPECT_TRUE(Join(MultiplyWide(a, b)) == product);
    // A dividend whose high word is below the divisor.
    const WideWord dividend{a % divisor, b};
    // With the high word below the divisor the quotient fits in 64 bits, so the casts below lose
    // nothing. For a = max - 1 and b = divisor = max, the quotient is max, the largest that fits,
    // and the remainder is max - 1.
    const U128 wide = Join(dividend);
    uint64_t remainder = 0;
    EXPECT_EQ(DivideBitwise(dividend, divisor, &remainder), static_cast<uint64_t>(wide / divisor));
    EXPECT_EQ(remainder, static_cast<uint64_t>(wide % divisor));
    EXPECT_EQ(DivideWide(dividend, divisor, &remainder), static_cast<uint64_t>(wide / divisor));
    EXPECT_EQ(remainder, static_cast<uint64_t>(wide % divisor));
}

TEST(WideArithmetic, EdgesAndASeededSweep) {
    const uint64_t max = ~uint64_t{0};
    const uint64_t top = uint64_t{1} << 63;
    const uint64_t edges[][3] = {{0, 0, 1},
                                 {1, 1, 1},
                                 {max, max, max},
                                 {max, max, top},
                                 {top, top, top + 1},
                                 {max - 1, max, max},
                                 {0xFFFFFFFFu, 0xFFFFFFFFu, 3},
                                 {top, 1, 2}};
    for (const auto& e : edges) {
        ExpectBoth(e[0], e[1], e[2]);
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Even rounds set the divisor's top bit and odd rounds set its lowest bit, so it is never
        // 0 and half of the divisors are at least 2^63.
        const uint64_t divisor = random() | (i % 2 == 0 ? top : 1);
        ExpectBoth(random(), random(), divisor);
    }
}

#endif

} // namespace
