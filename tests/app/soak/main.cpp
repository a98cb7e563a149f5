// morvane-soak: the whole program under a seeded random user, its invariants checked as it goes.
//
//   morvane-soak [--events N] [--seed S]     (defaults: 20000 events, seed 1)
//
// Prints the events and runs carried out and exits 0, or reports the first broken invariant
// and exits 1. make test runs the default; make soak a million events.
#include "tests/app/soak/soak.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::optional<uint64_t> Number(const char* text) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (text[0] < '0' || text[0] > '9' || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    uint64_t events = 20000;
    uint64_t seed = 1;
    // Options come in pairs: a name and its number.
    for (int i = 1; i < argc; i += 2) {
        std::optional<uint64_t> value = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
        if (value && std::strcmp(argv[i], "--events") == 0) {
            events = *value;
        } else if (value && std::strcmp(argv[i], "--seed") == 0) {
            seed = *value;
        } else {
            std::fputs("usage: morvane-soak [--events N] [--seed S]\n", stderr);
            return 2;
        }
    }
    SoakReport report = RunSoak(seed, events);
    std::printf("morvane-soak: %llu events in %llu runs, seed %llu: every invariant held\n",
                static_cast<unsigned long long>(report.events),
                static_cast<unsigned long long>(report.runs),
                static_cast<unsigned long long>(seed));
    return 0;
}
