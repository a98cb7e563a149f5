// tools/morvane-series/decimal_search.cpp: ShortestDecimalBySearch.
#include "tools/morvane-series/decimal_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A float's exact decimal expansion ends by its 149th decimal (the least denormal's).
constexpr int kMostDecimals = 149;

bool ReadsBack(const std::string& text, float magnitude) {
    return std::strtof(text.c_str(), nullptr) == magnitude;
}

// The number with `decimals` decimals next to `exact` (a non-negative decimal expansion):
// below it (cut off), or above it (one more in the last place).
std::string Neighbour(const std::string& exact, size_t point, int decimals, bool above) {
    std::string text = exact.substr(0, decimals == 0 ? point : point + 1 + decimals);
    if (above) {
        int i = static_cast<int>(text.size()) - 1;
        for (; i >= 0; --i) {
            if (text[i] == '.') {
                continue;
            }
            if (text[i] != '9') {
                ++text[i];
                break;
            }
            text[i] = '0';
        }
        if (i < 0) {
            text = "1" + text;
        }
    }
    return text;
}

// Of the two numbers with `decimals` decimals about the value, the nearer that strtof reads
// back as it (halfway: the one with an even last digit); "" when neither does.
std::string NearestReadingBack(const std::string& exact, float magnitude, int decimals) {
    const size_t point = exact.find('.');
    const std::string below = Neighbour(exact, point, decimals, false);
    const std::string rest = exact.substr(point + 1 + decimals); // what `below` cut off
    const size_t first_nonzero = rest.find_first_not_of('0');
    if (first_nonzero == std::string::npos) {
        return ReadsBack(below, magnitude) ? below : "";
    }
    const std::string above = Neighbour(exact, point, decimals, true);
    const bool below_reads_back = ReadsBack(below, magnitude);
    const bool above_reads_back = ReadsBack(above, magnitude);
    if (below_reads_back && above_reads_back) {
        const bool halfway = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        if (halfway) {
            return (below.back() - '0') % 2 == 0 ? below : above;
        }
        return rest[0] >= '5' ? above : below;
    }
    return below_reads_back ? below : above_reads_back ? above : "";
}

} // namespace

std::string ShortestDecimalBySearch(float value) {
    if (!std::isfinite(value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    const float magnitude = std::fabs(value);
    // Exact at 24 - e decimals (a 24-bit significand times 2^(e - 24)); the 0s after them, up
    // to the most any float needs, are appended rather than printed.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    char digits[kMostDecimals + 64];
    std::snprintf(digits, sizeof digits, "%.*f", std::clamp(24 - exponent, 0, kMostDecimals),
                  static_cast<double>(magnitude));
    std::string exact = digits;
    if (exact.find('.') == std::string::npos) {
        exact += '.';
    }
    exact.resize(exact.find('.') + 1 + kMostDecimals, '0');
    // Some number with d decimals reads back as the value whenever one with fewer does (with
    // 0s appended), so the fewest are found going down from nine significant digits, which
    // always do: two or three tries for most values.
    int decimals = 0;
    if (magnitude > 0) {
        const int before_point = static_cast<int>(std::floor(std::log10(magnitude)));
        decimals = std::clamp(8 - before_point, 0, kMostDecimals);
    }
    std::string text = NearestReadingBack(exact, magnitude, decimals);
    while (text.empty() && decimals < kMostDecimals) {
        text = NearestReadingBack(exact, magnitude, ++decimals);
    }
    while (decimals > 0) {
        std::string shorter = NearestReadingBack(exact, magnitude, decimals - 1);
        if (shorter.empty()) {
            break;
        }
        text = std::move(shorter);
        --decimals;
    }
    return std::signbit(value) ? "-" + text : text;
}
