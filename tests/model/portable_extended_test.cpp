// PortableExtended against the x87 at 64-bit precision, operation by operation and bit for bit.
#include "model/portable_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

using Kind = PortableExtended::Kind;

// Checks PortableExtended, a software floating-point type with a 64-bit significand, against the
// processor's own long double. Operands are built from raw fields, copied bit for bit into the
// hardware format by ToHardware, and put through the same operations on both sides; FromHardware
// then brings the hardware result back so that SameBits can compare field by field. Hand-picked
// edge cases, special values and a seeded random sweep feed this path. Tests that rest on it
// wholly skip themselves where long double has no 64-digit significand, while truncation to int is
// checked against written numbers.
constexpr bool kHaveX87 = std::numeric_limits<long double>::digits == 64;
// The integer bit, which is stored and not implied. A finite value is significand * 2^(exponent -
// 63), so kTop with exponent 0 is exactly 1.
constexpr uint64_t kTop = uint64_t{1} << 63;
constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr int kX87Bias = 16383;

// Sets the fields directly, with no rounding or normalizing, so the caller must pass a significand
// whose top bit is set. Finite(false, -64, kTop) is 2^-64.
PortableExtended Finite(bool negative, int exponent, uint64_t significand) {
    PortableExtended x;
    x.kind = Kind::kFinite;
    x.negative = negative;
    x.exponent = exponent;
    x.significand = significand;
    return x;
}

// The x87's 80-bit layout: the significand with its integer bit, then sign and biased exponent.
long double ToHardware(const PortableExtended& x) {
    // A zero is passed on with its stored significand, which therefore has to be 0 for the
    // hardware to see a zero.
    uint64_t significand = x.significand;
    uint16_t top = x.negative ? 0x8000 : 0;
    if (x.kind == Kind::kFinite) {
        // Exponent 0 becomes 16383, or 0x3FFF. The biased value must stay between 1 and 0x7FFE:
        // 0x7FFF marks infinities and NaNs, and anything larger would run into the sign bit.
        top |= static_cast<uint16_t>(x.exponent + kX87Bias);
    } else if (x.kind != Kind::kZero) {
        top |= 0x7FFF;
        // With the exponent field all ones, the integer bit alone means infinity; the next bit set
        // as well makes a quiet NaN.
        significand = x.kind == Kind::kInfinite ? kTop : kTop | (kTop >> 1);
    }
    // A long double takes more than the ten bytes that carry its value, so the padding is zeroed
    // first. The copies below rely on little-endian order, with the significand in the low eight
    // bytes.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string Describe(const PortableExtended& x) {
    const char* kinds[] = {"zero", "finite", "infinite", "NaN"};
    std::ostringstream text;
    // The names are picked by the numeric value of Kind, so their order has to follow the
    // enumeration.
    text << (x.negative ? "-" : "+") << kinds[static_cast<int>(x.kind)];
    if (x.kind == Kind::kFinite) {
        text << " 0x" << std::hex << x.significand << std::dec << " * 2^(" << x.exponent
             << " - 63)";
    }
    return text.str();
}

PortableExtended FromHardware(long double hardware) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &hardware, sizeof bytes);
    uint64_t significand;
    uint16_t top;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    const int biased = top & 0x7FFF;
    PortableExtended x;
    // Read before the kind is decided, so that minus zero and minus infinity keep their signs.
    x.negative = (top & 0x8000) != 0;
    if (biased == 0x7FFF) {
        // Only the bare integer bit is an infinity; every other significand under this exponent
        // counts as a NaN.
        x.kind = significand == kTop ? Kind::kInfinite : Kind::kNaN;
    } else if (biased != 0 || significand != 0) {
        x.kind = Kind::kFinite;
        x.exponent = biased - kX87Bias;
        x.significand = significand;
    }
    return x;
}

// Equal bits, except that any NaN matches any NaN.
::testing::AssertionResult SameBits(const PortableExtended& portable, long double hardware) {
    const PortableExtended x87 = FromHardware(hardware);
    // For zeros and infinities FromHardware leaves exponent and significand at their defaults, and
    // these are compared too. A portable result of those kinds must therefore leave the two fields
    // at their defaults, or it fails here despite having the right value.
    const bool same = portable.kind == x87.kind &&
                      (portable.kind == Kind::kNaN ||
                       (portable.negative == x87.negative && portable.exponent == x87.exponent &&
                        portable.significand == x87.significand));
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "portable " << Describe(portable) << ", x87 " << Describe(x87);
}

// The same float or double, any NaN matching any NaN.
template <typename Binary>
::testing::AssertionResult SameBinary(Binary portable, Binary hardware) {
    // Comparing bytes tells -0.0 from 0.0, which == would call equal. NaNs need the second test
    // because their payload bits may differ.
    if (std::memcmp(&portable, &hardware, sizeof portable) == 0 ||
        (std::isnan(portable) && std::isnan(hardware))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hexfloat << "portable " << portable << ", x87 " << hardware;
}

::testing::AssertionResult SameFloat(float portable, float hardware) {
    return SameBinary(portable, hardware);
}

::testing::AssertionResult SameDouble(double portable, double hardware) {
    return SameBinary(portable, hardware);
}

// Every operation on the pair, in both orders, and every conversion of each result.
void ExpectAgreement(const PortableExtended& a, const PortableExtended& b) {
    const long double ha = ToHardware(a);
    const long double hb = ToHardware(b);
    // The three arrays run in step, so a new operation needs an entry at the same place in each,
    // and a higher loop bound. Sums and products are taken in one order; differences and
    // quotients, which change with the order, in both.
    const PortableExtended sums[] = {a + b, a - b, a * b, a / b, b - a, b / a};
    const long double hardware[] = {ha + hb, ha - hb, ha * hb, ha / hb, hb - ha, hb / ha};
    const char* names[] = {"a + b", "a - b", "a * b", "a / b", "b - a", "b / a"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(SameBits(sums[i], hardware[i]));
        // The hardware narrows its 64-bit result in one rounding, so the portable conversion to
        // float must not go through double: rounding twice can change the last bit.
        EXPECT_TRUE(SameFloat(static_cast<float>(sums[i]), static_cast<float>(hardware[i])));
        EXPECT_TRUE(SameDouble(static_cast<double>(sums[i]), static_cast<double>(hardware[i])));
    }
    // With a NaN on either side the hardware answers false to every comparison but !=, so none of
    // the six can be replaced by the negation of its opposite.
    EXPECT_EQ(a < b, ha < hb);
    EXPECT_EQ(a <= b, ha <= hb);
    EXPECT_EQ(a == b, ha == hb);
    EXPECT_EQ(a != b, ha != hb);
    EXPECT_EQ(a > b, ha > hb);
    EXPECT_EQ(a >= b, ha >= hb);
}

const PortableExtended kOne = Finite(false, 0, kTop);
// A default-constructed value is plus zero.
const PortableExtended kZero;

TEST(PortableExtended, OperationsOnTheCasesThatMatter) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    // The last place of 1 is worth 2^-63, so adding 2^-64 is an exact tie: 1 keeps its even
    // significand, while kTop + 1 is odd and goes up to kTop + 2. Below 1 the spacing halves, so
    // taking away slightly more than 2^-65 passes the tie and gives kAllOnes with exponent -1.
    const struct {
        const char* what;
        PortableExtended a, b;
    } cases[] = {
        {"a tie to even that stays", kOne, Finite(false, -64, kTop)},
        {"a tie to even that rounds up", Finite(false, 0, kTop + 1), Finite(false, -64, kTop)},
        {"just above a tie", kOne, Finite(false, -64, kTop + 1)},
        {"a sum carried into the next binade", Finite(false, 0, kAllOnes),
         Finite(false, -64, kTop)},
        {"two largest significands", Finite(false, 0, kAllOnes), Finite(false, 0, kAllOnes)},
        {"cancellation to one bit", kOne, Finite(false, -1, kAllOnes)},
        {"cancellation across binades", Finite(false, 1, kTop), Finite(false, 0, kAllOnes)},
        {"an exact zero difference", Finite(false, -7, 0xA3D70A3D70A3D70Au),
         Finite(false, -7, 0xA3D70A3D70A3D70Au)},
        {"a difference that borrows from a tie", kOne, Finite(false, -65, kTop + 1)},
        {"an operand far below the other", kOne, Finite(true, -200, kAllOnes)},
        {"an operand just out of reach", kOne, Finite(false, -65, kAllOnes)},
        {"a quotient just below a power of two", kOne, Finite(false, 0, kTop + 1)},
        {"a quotient just below two", Finite(false, 0, kAllOnes), kOne},
        {"a quotient of near neighbours", Finite(false, 0, kAllOnes),
         Finite(false, 0, kAllOnes - 1)},
        {"one third", kOne, Finite(false, 1, kTop | (kTop >> 1))},
        {"zero and one", kZero, kOne},
        {"one and one", kOne, kOne},
        {"zero and zero", kZero, kZero},
        {"minus zero and zero", PortableExtended(-0.0f), kZero},
        {"minus zero and minus one", PortableExtended(-0.0f), -kOne},
        {"mixed signs", Finite(true, -3, 0xCCCCCCCCCCCCCCCDu), Finite(false, -2, kTop + 12345)},
        {"the start of the recursion", PortableExtended(0.01f), PortableExtended(0.9801f)},
        {"a coefficient and its complement", PortableExtended(0.737379f),
         PortableExtended(1) - PortableExtended(0.737379f)},
        {"a float subnormal", PortableExtended(std::numeric_limits<float>::denorm_min()),
         PortableExtended(3)},
        {"integers", PortableExtended(-1000), PortableExtended(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectAgreement(c.a, c.b);
    }
}

TEST(PortableExtended, ConversionsToFloatAndDouble) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    // A float keeps 24 of the 64 bits, so bit 39, or kTop >> 24, is half its last place; a double
    // keeps 53, which makes it bit 10. Setting the next higher bit too, as 3 << 39 does, makes the
    // kept part odd and the tie rounds up. Half the smallest subnormal, 2^-150, is a tie that goes
    // to zero, and one bit more gives 2^-149.
    const struct {
        const char* what;
        PortableExtended x;
    } cases[] = {
        {"a float tie to even that stays", Finite(false, 0, kTop | (kTop >> 24))},
        {"a float tie to even that rounds up", Finite(false, 0, kTop | (uint64_t{3} << 39))},
        {"just above a float tie", Finite(false, 0, kTop | (kTop >> 24) | 1)},
        {"a float carry into the next binade", Finite(false, 0, kAllOnes)},
        {"a double tie to even that stays", Finite(true, 3, kTop | (kTop >> 53))},
        {"a double tie to even that rounds up", Finite(false, 3, kTop | (uint64_t{3} << 10))},
        {"the largest float's tie, to infinity", Finite(false, 127, kAllOnes << 39)},
        {"just below the largest float's tie", Finite(false, 127, (kAllOnes << 40) | kTop >> 24)},
        {"beyond the float range", Finite(false, 128, kTop)},
        {"beyond the double range", Finite(true, 1024, kTop)},
        {"a float subnormal tie", Finite(false, -140, kTop | (kTop >> 9))},
        {"half the smallest float subnormal", Finite(false, -150, kTop)},
        {"just above half the smallest subnormal", Finite(false, -150, kTop + 1)},
        {"far below every float", Finite(false, -300, kTop)},
        {"rounding up out of the subnormals", Finite(false, -127, kAllOnes)},
        {"a double subnormal", Finite(false, -1050, 0xDEADBEEFDEADBEEFu)},
        {"minus zero", PortableExtended(-0.0f)},
        {"infinity", PortableExtended(1) / kZero},
        {"NaN", kZero / kZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The conversion copies bits and does not round, so the casts below start from the same
        // 64-bit value on both sides.
        const long double h = ToHardware(c.x);
        EXPECT_TRUE(SameFloat(static_cast<float>(c.x), static_cast<float>(h)));
        EXPECT_TRUE(SameDouble(static_cast<double>(c.x), static_cast<double>(h)));
    }
}

TEST(PortableExtended, FromFloatAndIntegers) {
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.01f,
                            0.9801f,
                            -3.5f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float f : floats) {
        SCOPED_TRACE(f);
        // Every float fits the wider format exactly, subnormals included, so the way there and
        // back must return the same bits. This needs no hardware to compare with and runs
        // everywhere.
        EXPECT_TRUE(SameFloat(static_cast<float>(PortableExtended(f)), f));
        if (kHaveX87) {
            EXPECT_TRUE(SameBits(PortableExtended(f), static_cast<long double>(f)));
        }
    }
    // The significand's 64 bits hold any int64_t without rounding; INT64_MIN is the delicate one,
    // as its magnitude 2^63 does not fit the signed type.
    const int64_t integers[] = {0, 1, -1, 10, 1000, -32769, INT64_MAX, INT64_MIN};
    for (int64_t i : integers) {
        SCOPED_TRACE(i);
        if (kHaveX87) {
            EXPECT_TRUE(SameBits(PortableExtended(i), static_cast<long double>(i)));
        }
    }
}

TEST(PortableExtended, TruncationToInt) {
    // Fractions are dropped toward zero: -5 / 2 gives -2 and 327679 / 10, which is 32767.9, gives
    // 32767. Whatever an int cannot hold, from 2^31 upward as well as NaN and infinity, gives
    // INT32_MIN, the value the x87 stores for an invalid conversion.
    const struct {
        PortableExtended x;
        int expected;
    } cases[] = {
        {PortableExtended(999) / PortableExtended(1000), 0},
        {PortableExtended(-5) / PortableExtended(2), -2},
        {PortableExtended(327679) / PortableExtended(10), 32767},
        {PortableExtended(INT32_MAX), INT32_MAX},
        {PortableExtended(INT32_MIN), INT32_MIN},
        {PortableExtended(int64_t{1} << 31), INT32_MIN},
        {Finite(false, -64, kTop), 0},
        {kZero / kZero, INT32_MIN},
        {kOne / kZero, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.x));
        EXPECT_EQ(static_cast<int>(c.x), c.expected);
    }
}

TEST(PortableExtended, SpecialValuesFollowTheX87) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    // Made by the portable division itself, so a wrong result for 1 / 0 or 0 / 0 would show in the
    // pairs below.
    const PortableExtended infinity = kOne / kZero;
    const PortableExtended nan = kZero / kZero;
    // Seven values give 49 ordered pairs, among them the ones without a numeric answer, such as
    // infinity - infinity and 0 * infinity, and those where the sign of a zero decides the result:
    // 1 / -0 is minus infinity.
    const PortableExtended values[] = {kZero, -kZero, kOne, -kOne, infinity, -infinity, nan};
    for (const auto& a : values) {
        for (const auto& b : values) {
            SCOPED_TRACE(Describe(a) + " with " + Describe(b));
            ExpectAgreement(a, b);
        }
    }
}

// An operand the recursion could meet: a frequency, a square, a coefficient or a quotient, from
// about 2^-24 to 2, with now and then one far below to reach the sticky bits of the alignment.
PortableExtended RandomOperand(std::mt19937_64& random) {
    // One draw makes several choices: the two low bits pick the kind of operand, bit 2 the sign in
    // case 2, and bit 3 the end of the binade in the last case.
    const uint64_t bits = random();
    switch (bits & 3) {
    case 0:
        return PortableExtended(std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
    case 1:
        // Exponents run from -24 to 1. Setting the top bit keeps the significand normalized
        // whatever the other bits are.
        return Finite(false, static_cast<int>(random() % 26) - 24, kTop | random());
    case 2:
        // Exponents run from 0 down to -139, so the operand can lie more than 64 places below its
        // partner and count in a sum only through the rounding.
        return Finite((bits & 4) != 0, -static_cast<int>(random() % 140), kTop | random());
    // Exponents from -2 to 1, with a significand at most 15 steps from the smallest or the largest
    // one.
    default:
        // Near a power of two, where carries and cancellations happen.
        return Finite(false, static_cast<int>(random() % 4) - 2,
                      (bits & 8) != 0 ? kAllOnes - (random() % 16) : kTop + (random() % 16));
    }
}

TEST(PortableExtended, SeededSweepOfTheRecursionsRanges) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    // The fixed seed repeats the same engine output on each run, so a failure can be reproduced
    // with the same build.
    std::mt19937_64 random(20261231);
    int failures = 0;
    // Stops after about ten failures, since one wrong rounding rule could otherwise report
    // thousands of pairs.
    for (int i = 0; i < 300000 && failures < 10; ++i) {
        const PortableExtended a = RandomOperand(random);
        const PortableExtended b = RandomOperand(random);
        const long double ha = ToHardware(a);
        const long double hb = ToHardware(b);
        const PortableExtended results[] = {a + b, a - b, a * b, a / b};
        const long double expected[] = {ha + hb, ha - hb, ha * hb, ha / hb};
        for (int op = 0; op < 4; ++op) {
            // The results are kept instead of being asserted at once, so that a failure can be
            // counted and reported in one message with both operands.
            const auto same = SameBits(results[op], expected[op]);
            const auto sameFloat =
                SameFloat(static_cast<float>(results[op]), static_cast<float>(expected[op]));
            // The order of the operands does not depend on the operation, so a wrong a < b is
            // reported once for each of the four.
            if (!same || !sameFloat || (a < b) != (ha < hb)) {
                ADD_FAILURE() << "operation "
                              << "+-*/"[op] << " on " << Describe(a) << " and " << Describe(b)
                              << ": " << same.message() << sameFloat.message();
                ++failures;
            }
        }
    }
}

} // namespace
