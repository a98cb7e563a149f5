// model/extended.h: the extended-precision type of the model's arithmetic.
//
// Intermediate results carry a 64-bit significand with rounding to nearest: the x87 long double
// of x86 compilers. Where long double has no 64-bit significand, double stands in; for every
// coefficient with at most two decimals it yields the same single-precision series.
#pragma once

#include <limits>
#include <type_traits>

using Extended =
    std::conditional_t<std::numeric_limits<long double>::digits == 64, long double, double>;

#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<Extended>::digits == 64,
              "x86 builds must compute in 64-bit-significand extended precision");
#endif
