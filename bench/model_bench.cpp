// The cost of one RunSelection: 1000 dependent generations of extended-precision arithmetic, in
// the build's Extended and in each of the two types it may be.
#include "model/coefficient.h"
#include "model/portable_extended.h"
#include "model/selection.h"
#include "model/selection_recursion.h"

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

template <typename Number>
void BM_RunSelectionIn(benchmark::State& state) {
    static FrequencySeries series;
    float s = 0.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunSelectionIn<Number>(series, s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunSelectionIn<PortableExtended>)->Unit(benchmark::kMicrosecond);
// The x87, where long double is its type.
BENCHMARK(BM_RunSelectionIn<long double>)->Unit(benchmark::kMicrosecond);

void BM_ParseCoefficientText(benchmark::State& state) {
    float s = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseCoefficientText("0.123456", &s));
    }
}
BENCHMARK(BM_ParseCoefficientText);

} // namespace
