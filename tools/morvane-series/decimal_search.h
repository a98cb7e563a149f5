// tools/morvane-series/decimal_search.h: ShortestDecimal's digits found by trying, for a C++
// library whose std::to_chars has no floating-point overloads (emscripten's libc++): the page
// prints its CSV with it (shortest_decimal_web.cpp). Tests check it against to_chars.
#pragma once

#include <string>

// The fixed-notation text with the fewest decimals that strtof reads back as exactly `value`,
// of those the nearest to it: the same text as to_chars' shortest. (The nearest at that count
// is not always the correctly rounded one: next to a power of two it may not read back while
// its neighbour does.)
std::string ShortestDecimalBySearch(float value);
