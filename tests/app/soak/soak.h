// tests/app/soak/soak.h: the whole program, run again and again under a random user, with its
// invariants checked as it goes.
//
// Each run is WinMain through plat::run_program on a fresh headless backend. While it runs, at
// every point the program waits: g_generation within 0..1000, at most one timer, and a timer
// only once a Plot started the curve; no unsupported call. After each run: exit code 0, and
// the GDI objects, DCs, memory blocks, files and control records it began with.
#pragma once

#include <cstdint>

struct SoakReport {
    uint64_t events = 0;
    uint64_t runs = 0;
};

// Runs until `events` random events have been carried out. A broken invariant is reported on
// stderr, with the seed, the run, the event and the events before it, and ends the process
// with exit code 1.
SoakReport RunSoak(uint64_t seed, uint64_t events);
