// model/portable_extended.h: extended precision in integer arithmetic.
//
// A binary floating-point number with a 64-bit significand, rounded to nearest, ties to even,
// after every operation: what the x87 computes at 64-bit precision, for machines whose long
// double is something else. Only the operations the program uses are here. The exponent is an
// int, wider than the x87's 15 bits; the program's values lie far inside both ranges, so no
// overflow or gradual underflow is modelled.
#pragma once

#include <compare>
#include <cstdint>

struct PortableExtended {
    enum class Kind : uint8_t { kZero, kFinite, kInfinite, kNaN };

    // A finite value is significand * 2^(exponent - 63), with bit 63 of significand set.
    Kind kind = Kind::kZero;
    bool negative = false;
    int exponent = 0;
    uint64_t significand = 0;

    constexpr PortableExtended() = default;
    PortableExtended(float value);
    PortableExtended(int value) : PortableExtended(static_cast<int64_t>(value)) {}
    PortableExtended(int64_t value);

    // Rounded to nearest-even, as a store to single or double precision rounds.
    explicit operator float() const;
    explicit operator double() const;
    // Truncated toward zero; NaN and values outside int give INT_MIN, the integer indefinite.
    explicit operator int() const;

    PortableExtended operator-() const;
    friend PortableExtended operator+(const PortableExtended& a, const PortableExtended& b);
    friend PortableExtended operator-(const PortableExtended& a, const PortableExtended& b);
    friend PortableExtended operator*(const PortableExtended& a, const PortableExtended& b);
    friend PortableExtended operator/(const PortableExtended& a, const PortableExtended& b);

    // NaN is unordered; the two zeros are equal.
    friend std::partial_ordering operator<=>(const PortableExtended& a, const PortableExtended& b);
    friend bool operator==(const PortableExtended& a, const PortableExtended& b) {
        return (a <=> b) == 0;
    }
};
