// tools/morvane-series/shortest_decimal.cpp: ShortestDecimal through std::to_chars.
#include "tools/morvane-series/csv.h"

#include <charconv>

std::string ShortestDecimal(float value) {
    // to_chars without a precision gives the shortest round trip, its digits fixed by the
    // language rather than by a C library: a Windows build prints the same text. Fixed notation
    // keeps exponents out of a column that students read.
    char text[64]; // the longest, a denormal's, is 50 characters
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, end.ptr);
}
