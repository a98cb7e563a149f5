// tools/morvane-series/decimal_search.cpp: ShortestDecimalBySearch.
#include "tools/morvane-series/decimal_search.h"

#include <cstdio>
#include <cstdlib>

std::string ShortestDecimalBySearch(float value) {
    // The least denormal needs 149 decimals; every float is exact by then.
    char text[200];
    for (int decimals = 0; decimals <= 149; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}
