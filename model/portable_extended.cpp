// model/portable_extended.cpp: the arithmetic of PortableExtended.
#include "model/portable_extended.h"

#include "model/wide_arithmetic.h"

#include <bit>
#include <climits>
#include <cstring>

using Kind = PortableExtended::Kind;

namespace {

constexpr uint64_t kTopBit = uint64_t{1} << 63;

PortableExtended Special(Kind kind, bool negative) {
    PortableExtended result;
    result.kind = kind;
    result.negative = negative;
    return result;
}

// The x87's default NaN, the "real indefinite", is negative.
PortableExtended Indefinite() {
    return Special(Kind::kNaN, true);
}

// The finite value (significand + fraction / 2^64) * 2^(exponent - 63), significand's bit 63
// set, rounded to nearest-even on the fraction.
PortableExtended Rounded(bool negative, int exponent, uint64_t significand, uint64_t fraction) {
    if (fraction > kTopBit || (fraction == kTopBit && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kTopBit;
            ++exponent;
        }
    }
    PortableExtended result = Special(Kind::kFinite, negative);
    result.exponent = exponent;
    result.significand = significand;
    return result;
}

// A significand shifted right by `shift` into two words, high then the 64 bits below it. Bits
// shifted out even of the low word are kept as its lowest bit set (a sticky bit), which leaves
// every rounding decision unchanged while at most one more bit is shifted back in.
WideWord ShiftedRight(uint64_t significand, int shift) {
    if (shift == 0) {
        return {significand, 0};
    }
    if (shift < 64) {
        return {significand >> shift, significand << (64 - shift)};
    }
    if (shift == 64) {
        return {0, significand};
    }
    if (shift < 128) {
        const bool lost = (significand << (128 - shift)) != 0;
        return {0, (significand >> (shift - 64)) | (lost ? 1u : 0u)};
    }
    return {0, 1};
}

// |a| >= |b|, both finite and nonzero.
PortableExtended AddMagnitudes(bool negative, const PortableExtended& a,
                               const PortableExtended& b) {
    const WideWord addend = ShiftedRight(b.significand, a.exponent - b.exponent);
    uint64_t high = a.significand + addend.high;
    uint64_t low = addend.low;
    int exponent = a.exponent;
    // A carry needs an addend within 63 places, all of whose bits the low word holds exactly.
    if (high < a.significand) {
        low = (low >> 1) | (high << 63);
        high = (high >> 1) | kTopBit;
        ++exponent;
    }
    return Rounded(negative, exponent, high, low);
}

// |a| >= |b|, both finite and nonzero.
PortableExtended SubtractMagnitudes(bool negative, const PortableExtended& a,
                                    const PortableExtended& b) {
    const WideWord subtrahend = ShiftedRight(b.significand, a.exponent - b.exponent);
    uint64_t low = 0 - subtrahend.low;
    uint64_t high = a.significand - subtrahend.high - (subtrahend.low != 0 ? 1 : 0);
    if (high == 0 && low == 0) {
        return PortableExtended(); // an exact difference of zero is +0 when rounding to nearest
    }
    const int zeros = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
    if (zeros >= 64) {
        high = low << (zeros - 64);
        low = 0;
    } else if (zeros > 0) {
        high = (high << zeros) | (low >> (64 - zeros));
        low <<= zeros;
    }
    return Rounded(negative, a.exponent - zeros, high, low);
}

bool MagnitudeBelow(const PortableExtended& a, const PortableExtended& b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// Finite x of kind kFinite rounded into an IEEE binary format of `precision` significand bits
// and exponents from minExponent to maxExponent; the format's bits without the sign.
uint64_t BinaryBits(const PortableExtended& x, int precision, int minExponent, int maxExponent) {
    // Below the normal range fewer bits are kept, down to none.
    const int kept = x.exponent >= minExponent ? precision : precision - (minExponent - x.exponent);
    const int dropped = 64 - kept;
    uint64_t mantissa = 0;
    if (dropped < 64) {
        mantissa = x.significand >> dropped;
        const uint64_t rest = x.significand & ((uint64_t{1} << dropped) - 1);
        const uint64_t half = uint64_t{1} << (dropped - 1);
        if (rest > half || (rest == half && (mantissa & 1) != 0)) {
            ++mantissa;
        }
    } else if (dropped == 64 && x.significand > kTopBit) {
        mantissa = 1; // above half the smallest subnormal; exactly half goes to even, zero
    }
    const int bias = maxExponent;
    if (x.exponent > maxExponent) {
        return static_cast<uint64_t>(2 * bias + 1) << (precision - 1); // the infinity
    }
    if (x.exponent < minExponent) {
        return mantissa; // a carry out of the subnormal range is the smallest normal's encoding
    }
    // The implicit bit of mantissa adds the one that the biased exponent lacks here; a carry
    // out of rounding goes on into the exponent, up to the infinity's encoding.
    return (static_cast<uint64_t>(x.exponent + bias - 1) << (precision - 1)) + mantissa;
}

} // namespace

PortableExtended::PortableExtended(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    uint64_t mantissa = bits & 0x7FFFFF;
    if (biased == 0xFF) {
        kind = mantissa == 0 ? Kind::kInfinite : Kind::kNaN;
        return;
    }
    int unbiased = biased - 127;
    if (biased == 0) {
        if (mantissa == 0) {
            return;
        }
        unbiased = -126; // a subnormal float is a normal extended number
    } else {
        mantissa |= uint64_t{1} << 23;
    }
    const int top = 63 - std::countl_zero(mantissa);
    kind = Kind::kFinite;
    exponent = unbiased - 23 + top;
    significand = mantissa << (63 - top);
}

PortableExtended::PortableExtended(int64_t value) {
    if (value == 0) {
        return;
    }
    negative = value < 0;
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const int zeros = std::countl_zero(magnitude);
    kind = Kind::kFinite;
    exponent = 63 - zeros;
    significand = magnitude << zeros;
}

PortableExtended::operator float() const {
    uint32_t bits = negative ? 0x80000000u : 0;
    if (kind == Kind::kInfinite) {
        bits |= 0x7F800000u;
    } else if (kind == Kind::kNaN) {
        bits |= 0x7FC00000u;
    } else if (kind == Kind::kFinite) {
        bits |= static_cast<uint32_t>(BinaryBits(*this, 24, -126, 127));
    }
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

PortableExtended::operator double() const {
    uint64_t bits = negative ? kTopBit : 0;
    if (kind == Kind::kInfinite) {
        bits |= uint64_t{0x7FF} << 52;
    } else if (kind == Kind::kNaN) {
        bits |= uint64_t{0xFFF} << 51;
    } else if (kind == Kind::kFinite) {
        bits |= BinaryBits(*this, 53, -1022, 1023);
    }
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

PortableExtended::operator int() const {
    if (kind == Kind::kZero || (kind == Kind::kFinite && exponent < 0)) {
        return 0;
    }
    if (kind != Kind::kFinite || exponent > 30) {
        return INT_MIN; // -2^31 itself is INT_MIN too
    }
    const int magnitude = static_cast<int>(significand >> (63 - exponent));
    return negative ? -magnitude : magnitude;
}

PortableExtended PortableExtended::operator-() const {
    PortableExtended result = *this;
    result.negative = !negative;
    return result;
}

PortableExtended operator+(const PortableExtended& a, const PortableExtended& b) {
    if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
        return a.kind == Kind::kNaN ? a : b;
    }
    if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
        if (a.kind == Kind::kInfinite && b.kind == Kind::kInfinite && a.negative != b.negative) {
            return Indefinite();
        }
        return a.kind == Kind::kInfinite ? a : b;
    }
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) {
        if (a.kind == Kind::kZero && b.kind == Kind::kZero) {
            return Special(Kind::kZero, a.negative && b.negative);
        }
        return a.kind == Kind::kZero ? b : a;
    }
    const bool aLarger = !MagnitudeBelow(a, b);
    const PortableExtended& larger = aLarger ? a : b;
    const PortableExtended& smaller = aLarger ? b : a;
    if (a.negative == b.negative) {
        return AddMagnitudes(a.negative, larger, smaller);
    }
    return SubtractMagnitudes(larger.negative, larger, smaller);
}

PortableExtended operator-(const PortableExtended& a, const PortableExtended& b) {
    return a + -b;
}

PortableExtended operator*(const PortableExtended& a, const PortableExtended& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
        return a.kind == Kind::kNaN ? a : b;
    }
    if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
        if (a.kind == Kind::kZero || b.kind == Kind::kZero) {
            return Indefinite();
        }
        return Special(Kind::kInfinite, negative);
    }
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) {
        return Special(Kind::kZero, negative);
    }
    // The product of two significands lies in [2^126, 2^128).
    WideWord product = MultiplyWide(a.significand, b.significand);
    int exponent = a.exponent + b.exponent + 1;
    if ((product.high & kTopBit) == 0) {
        product.high = (product.high << 1) | (product.low >> 63);
        product.low <<= 1;
        --exponent;
    }
    return Rounded(negative, exponent, product.high, product.low);
}

PortableExtended operator/(const PortableExtended& a, const PortableExtended& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
        return a.kind == Kind::kNaN ? a : b;
    }
    if (a.kind == b.kind && (a.kind == Kind::kInfinite || a.kind == Kind::kZero)) {
        return Indefinite();
    }
    if (a.kind == Kind::kInfinite || b.kind == Kind::kZero) {
        return Special(Kind::kInfinite, negative);
    }
    if (a.kind == Kind::kZero || b.kind == Kind::kInfinite) {
        return Special(Kind::kZero, negative);
    }
    // The dividend is scaled so that the quotient has exactly 64 bits: by 2^64 when its
    // significand is below the divisor's, else by 2^63.
    const bool below = a.significand < b.significand;
    const WideWord dividend =
        below ? WideWord{a.significand, 0} : WideWord{a.significand >> 1, a.significand << 63};
    uint64_t remainder;
    const uint64_t quotient = DivideWide(dividend, b.significand, &remainder);
    // The remainder against half the divisor tells the rounding: a fraction above, at or below
    // one half, or none at all.
    uint64_t fraction = 0;
    if (remainder != 0) {
        const uint64_t other = b.significand - remainder;
        fraction = remainder > other ? kTopBit + 1 : remainder == other ? kTopBit : 1;
    }
    return Rounded(negative, a.exponent - b.exponent - (below ? 1 : 0), quotient, fraction);
}

std::partial_ordering operator<=>(const PortableExtended& a, const PortableExtended& b) {
    if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
        return std::partial_ordering::unordered;
    }
    if (a.kind == Kind::kZero && b.kind == Kind::kZero) {
        return std::partial_ordering::equivalent;
    }
    // From here at most one is zero: the signs decide unless both are positive or both negative.
    const int aSign = a.kind == Kind::kZero ? 0 : a.negative ? -1 : 1;
    const int bSign = b.kind == Kind::kZero ? 0 : b.negative ? -1 : 1;
    if (aSign != bSign) {
        return aSign <=> bSign;
    }
    // Same sign, both nonzero: compare the magnitudes, an infinity above every finite value.
    std::strong_ordering magnitude = std::strong_ordering::equal;
    if (a.kind != b.kind) {
        magnitude =
            a.kind == Kind::kInfinite ? std::strong_ordering::greater : std::strong_ordering::less;
    } else if (a.kind == Kind::kFinite) {
        magnitude =
            a.exponent != b.exponent ? a.exponent <=> b.exponent : a.significand <=> b.significand;
    }
    return aSign > 0 ? magnitude : 0 <=> magnitude;
}
