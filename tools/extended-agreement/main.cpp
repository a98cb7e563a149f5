// extended-agreement: every six-decimal coefficient from 0.000000 to 1.000000, its text scanned
// and its series computed in the portable extended type and on the x87, compared bit for bit,
// on every core. Also counts where double precision alone would depart from the x87.
//
//   extended-agreement [THREADS]
//
// Exits 0 when the portable type agrees for every coefficient, 1 when it does not, and 2 where
// long double is not the x87's and there is nothing to compare with.
#include "model/coefficient_scan.h"
#include "model/portable_extended.h"
#include "model/selection_recursion.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kCoefficients = 1000001;

struct Tally {
    std::mutex lock;
    std::vector<int> portableDeparts;
    std::vector<int> doubleDeparts;
};

template <typename Number>
void SeriesOf(const char* text, FrequencySeries& series) {
    float s = -1.0f;
    if (ScanCoefficientIn<Number>(text, &s)) {
        RunSelectionIn<Number>(series, s);
    } else {
        std::memset(series.values, 0xFF, sizeof series.values);
    }
}

void Work(std::atomic<int>& next, Tally& tally) {
    FrequencySeries x87, portable, inDouble;
    for (int millionths; (millionths = next.fetch_add(1)) < kCoefficients;) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%06d", millionths / 1000000, millionths % 1000000);
        SeriesOf<long double>(text, x87);
        SeriesOf<PortableExtended>(text, portable);
        SeriesOf<double>(text, inDouble);
        const bool portableSame = std::memcmp(x87.values, portable.values, sizeof x87.values) == 0;
        const bool doubleSame = std::memcmp(x87.values, inDouble.values, sizeof x87.values) == 0;
        if (!portableSame || !doubleSame) {
            std::lock_guard<std::mutex> hold(tally.lock);
            if (!portableSame) {
                tally.portableDeparts.push_back(millionths);
            }
            if (!doubleSame) {
                tally.doubleDeparts.push_back(millionths);
            }
        }
    }
}

void PrintList(const char* what, const std::vector<int>& millionths) {
    std::printf("%s: %zu", what, millionths.size());
    for (size_t i = 0; i < millionths.size() && i < 20; ++i) {
        std::printf(" %d.%06d", millionths[i] / 1000000, millionths[i] % 1000000);
    }
    std::printf("%s\n", millionths.size() > 20 ? " ..." : "");
}

} // namespace

int main(int argc, char** argv) {
    if (std::numeric_limits<long double>::digits != 64) {
        std::fputs("extended-agreement: long double is not the x87's here; nothing to compare\n",
                   stderr);
        return 2;
    }
    unsigned threads = std::thread::hardware_concurrency();
    if (argc == 2) {
        threads = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    }
    if (argc > 2 || threads == 0 || threads > 1024) {
        std::fputs("usage: extended-agreement [THREADS]\n", stderr);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    Tally tally;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back(Work, std::ref(next), std::ref(tally));
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(tally.portableDeparts.begin(), tally.portableDeparts.end());
    std::sort(tally.doubleDeparts.begin(), tally.doubleDeparts.end());
    std::printf("%d coefficients on %u threads in %.1f s\n", kCoefficients, threads, seconds);
    PrintList("portable type departs from the x87", tally.portableDeparts);
    PrintList("double precision departs from the x87", tally.doubleDeparts);
    return tally.portableDeparts.empty() ? 0 : 1;
}
