// tools/morvane-series/shortest_decimal_web.cpp: ShortestDecimal on the page, whose libc++ has
// no floating-point std::to_chars: the same digits, found by trying (decimal_search.h).
#include "tools/morvane-series/csv.h"
#include "tools/morvane-series/decimal_search.h"

std::string ShortestDecimal(float value) {
    return ShortestDecimalBySearch(value);
}
