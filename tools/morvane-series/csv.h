// tools/morvane-series/csv.h: the series as CSV text, each frequency in the fewest decimal
// digits that read back as the same single-precision number.
#pragma once

#include "model/selection.h"

#include <string>

// The shortest plain decimal (no exponent) that strtof turns back into exactly `value`:
// "0.01" for 0.01f, where "%.9g" would print 0.00999999978.
std::string ShortestDecimal(float value);

// "generation,frequency", generation 0 with the starting frequency, then generations 1 to
// kGenerations; every line ends in "\n".
std::string SeriesCsv(const FrequencySeries& series);
