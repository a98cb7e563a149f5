// morvane-series: the allele-frequency series for one coefficient, as CSV on standard output.
//
//   morvane-series COEFFICIENT
//
// The coefficient is read exactly as the program's edit box reads it. Generation 0 carries the
// starting frequency; generations 1 to 1000 the computed series. %.9g gives back each
// single-precision value exactly.
#include "model/coefficient.h"
#include "model/selection.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: morvane-series COEFFICIENT   (a number between 0.00 and 1.00)\n";

int PrintSeries(float s) {
    static FrequencySeries series;
    RunSelection(series, s);
    std::printf("generation,frequency\n");
    std::printf("0,%.9g\n", static_cast<double>(kStartFrequency));
    for (int i = 0; i < kGenerations; ++i) {
        std::printf("%d,%.9g\n", i + 1, static_cast<double>(series[i]));
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    float s = 0.0f;
    if (!ParseCoefficientText(argv[1], &s)) {
        std::fputs("Please enter a value between 0.00 and 1.00\n", stderr);
        return 2;
    }
    return PrintSeries(s);
}
