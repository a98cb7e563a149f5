// model/extended.h: the extended-precision type of the model's arithmetic.
//
// Intermediate results carry a 64-bit significand, rounded to nearest-even. Where long double is
// the x87's (x86 with GCC, Clang or MinGW) it computes them in hardware; everywhere else, and in
// a build with MORVANE_PORTABLE_EXTENDED on, PortableExtended computes the same bits in integer
// arithmetic. Program code writes its constants as integers, which both types take exactly.
#pragma once

#include "model/portable_extended.h"

#include <limits>
#include <type_traits>

#ifndef MORVANE_PORTABLE_EXTENDED
#define MORVANE_PORTABLE_EXTENDED 0
#endif

inline constexpr bool kExtendedInHardware =
    !MORVANE_PORTABLE_EXTENDED && std::numeric_limits<long double>::digits == 64;

using Extended = std::conditional_t<kExtendedInHardware, long double, PortableExtended>;
