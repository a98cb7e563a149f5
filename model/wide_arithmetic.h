// model/wide_arithmetic.h: the 128-bit steps of the portable extended type, in 64-bit words.
#pragma once

#include <cstdint>

// high * 2^64 + low.
struct WideWord {
    uint64_t high;
    uint64_t low;
};

// The full product.
WideWord MultiplyWide(uint64_t a, uint64_t b);

// The quotient of a wide number by a divisor above its high word (so the quotient fits 64 bits),
// and the remainder.
uint64_t DivideWide(WideWord dividend, uint64_t divisor, uint64_t* remainder);

// The same two steps without a 128-bit integer type: what MultiplyWide and DivideWide fall back
// on where the compiler has none. Tests hold them to the 128-bit forms.
WideWord MultiplyInPieces(uint64_t a, uint64_t b);
uint64_t DivideBitwise(WideWord dividend, uint64_t divisor, uint64_t* remainder);
