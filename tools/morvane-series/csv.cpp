// tools/morvane-series/csv.cpp: SeriesCsv (ShortestDecimal: shortest_decimal.cpp, and on the
// page shortest_decimal_web.cpp).
#include "tools/morvane-series/csv.h"

// Builds the whole table in one string: a header, generation 0 from kStartFrequency, then the
// computed series shifted by one, so series[0] prints as generation 1.
std::string SeriesCsv(const FrequencySeries& series) {
    std::string csv = "generation,frequency\n";
    csv.reserve(kGenerations * 16);
    csv += "0," + ShortestDecimal(kStartFrequency) + "\n";
    for (int i = 0; i < kGenerations; ++i) {
        csv += std::to_string(i + 1) + "," + ShortestDecimal(series[i]) + "\n";
    }
    return csv;
}
