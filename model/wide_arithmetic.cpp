// model/wide_arithmetic.cpp: MultiplyWide, DivideWide and their fallbacks.
#include "model/wide_arithmetic.h"

WideWord MultiplyInPieces(uint64_t a, uint64_t b) {
    const uint64_t mask = 0xFFFFFFFFu;
    const uint64_t aLow = a & mask, aHigh = a >> 32;
    const uint64_t bLow = b & mask, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t highHigh = aHigh * bHigh;
    // The middle column: each 32-bit half product and the carry out of the lowest column; the
    // sum stays below 2^64 because each term is at most 2^32 - 1.
    const uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & mask)};
}

uint64_t DivideBitwise(WideWord dividend, uint64_t divisor, uint64_t* remainder) {
    uint64_t rest = dividend.high;
    uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        // rest < divisor, so twice it plus one bit is below 2^65: the bit shifted out of the top
        // says that it is at least 2^64, and so above the divisor.
        const bool overflow = (rest >> 63) != 0;
        rest = (rest << 1) | ((dividend.low >> bit) & 1);
        quotient <<= 1;
        if (overflow || rest >= divisor) {
            rest -= divisor;
            quotient |= 1;
        }
    }
    *remainder = rest;
    return quotient;
}

#if defined(__SIZEOF_INT128__)

WideWord MultiplyWide(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
}

uint64_t DivideWide(WideWord dividend, uint64_t divisor, uint64_t* remainder) {
    const unsigned __int128 wide =
        (static_cast<unsigned __int128>(dividend.high) << 64) | dividend.low;
    *remainder = static_cast<uint64_t>(wide % divisor);
    return static_cast<uint64_t>(wide / divisor);
}

#else

WideWord MultiplyWide(uint64_t a, uint64_t b) {
    return MultiplyInPieces(a, b);
}

uint64_t DivideWide(WideWord dividend, uint64_t divisor, uint64_t* remainder) {
    return DivideBitwise(dividend, divisor, remainder);
}

#endif
