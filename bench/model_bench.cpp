// The cost of one RunSelection: 1000 dependent generations of extended-precision arithmetic.
#include "model/coefficient.h"
#include "model/selection.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RunSelection(benchmark::State& state) {
    static FrequencySeries series;
    float s = 0.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunSelection(series, s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunSelection)->Unit(benchmark::kMicrosecond);

void BM_ParseCoefficientText(benchmark::State& state) {
    float s = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseCoefficientText("0.123456", &s));
    }
}
BENCHMARK(BM_ParseCoefficientText);

} // namespace
