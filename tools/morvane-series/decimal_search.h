// tools/morvane-series/decimal_search.h: ShortestDecimal's digits found by trying, for a C++
// library whose std::to_chars has no floating-point overloads (emscripten's libc++): the page
// prints its CSV with it (shortest_decimal_web.cpp). Tests check it against to_chars.
#pragma once

#include <string>

// The fixed-notation text with the fewest decimals that strtof reads back as exactly `value`,
// each a correctly rounded printf("%.*f"): the same text as to_chars' shortest.
std::string ShortestDecimalBySearch(float value);
