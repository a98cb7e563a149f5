// The message loop on the backends: an idle program sleeps, a 6 ms timer ticks on time.
//
// Headless: the clock is virtual, so the figures are exact counts (waits, ticks, lateness in
// virtual microseconds). SDL2: real time under a display (skipped without one).
#include "platform/backend/headless.h"
#include "platform/backend/sdl.h"
#include "platform/user/user.h"
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr uint64_t kSecondUs = 1'000'000;
constexpr UINT kPeriodMs = 6;

struct Ticks {
    uint64_t count = 0;
    uint64_t last_us = 0;
    uint64_t late_sum_us = 0;
    uint64_t late_max_us = 0;
};
Ticks g_ticks;

LRESULT CALLBACK TickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        uint64_t now = plat::backend().now_us();
        // Lateness against the period since the tick before: what an animation sees.
        uint64_t due = g_ticks.last_us + kPeriodMs * 1000;
        uint64_t late = now > due ? now - due : 0;
        g_ticks.late_sum_us += late;
        g_ticks.late_max_us = std::max(g_ticks.late_max_us, late);
        g_ticks.last_us = now;
        ++g_ticks.count;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND make_window() {
    // user::reset() forgets the class with the windows: registered anew each time.
    WNDCLASS wc{};
    wc.lpfnWndProc = TickProc;
    wc.lpszClassName = "BenchTick";
    RegisterClass(&wc);
    return CreateWindow("BenchTick", "", WS_POPUP | WS_VISIBLE, 10, 10, 64, 48, NULL, NULL, NULL,
                        NULL);
}

plat::HeadlessBackend& fresh_headless() {
    plat::user::reset();
    auto owned = std::make_unique<plat::HeadlessBackend>();
    plat::HeadlessBackend& hb = *owned;
    plat::set_backend(std::move(owned));
    return hb;
}

void report(benchmark::State& state) {
    state.counters["ticks"] = static_cast<double>(g_ticks.count);
    state.counters["late_mean_us"] =
        g_ticks.count ? static_cast<double>(g_ticks.late_sum_us) / g_ticks.count : 0;
    state.counters["late_max_us"] = static_cast<double>(g_ticks.late_max_us);
}

// One virtual second of an idle program: the loop waits once, for the whole second.
void BM_IdleSecond_Headless(benchmark::State& state) {
    uint64_t wakeups = 0;
    for (auto _ : state) {
        plat::HeadlessBackend& hb = fresh_headless();
        make_window();
        plat::user::run_until(hb.now_us() + 1000); // first paint and present
        uint64_t before = hb.waits();
        plat::user::run_until(hb.now_us() + kSecondUs);
        wakeups = hb.waits() - before - 1; // the one wait that ends at the deadline
    }
    state.counters["wakeups"] = static_cast<double>(wakeups);
    plat::user::reset();
}
BENCHMARK(BM_IdleSecond_Headless)->Unit(benchmark::kMicrosecond);

void BM_Timer6ms_Headless(benchmark::State& state) {
    uint64_t waits = 0;
    for (auto _ : state) {
        plat::HeadlessBackend& hb = fresh_headless();
        HWND hwnd = make_window();
        plat::user::run_until(hb.now_us() + 1000);
        g_ticks = {};
        g_ticks.last_us = hb.now_us();
        SetTimer(hwnd, 1, kPeriodMs, nullptr);
        uint64_t before = hb.waits();
        plat::user::run_until(g_ticks.last_us + kSecondUs);
        waits = hb.waits() - before;
        KillTimer(hwnd, 1);
    }
    report(state);
    state.counters["waits"] = static_cast<double>(waits);
    plat::user::reset();
}
BENCHMARK(BM_Timer6ms_Headless)->Unit(benchmark::kMicrosecond);

// Real time on the SDL2 backend: needs a display (Xvfb will do).
void BM_Timer6ms_Sdl(benchmark::State& state) {
    plat::user::reset();
    std::string error;
    std::unique_ptr<plat::Backend> sdl = plat::make_sdl_backend(error);
    if (!sdl) {
        state.SkipWithError(("no display: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    plat::set_backend(std::move(sdl));
    for (auto _ : state) {
        HWND hwnd = make_window();
        plat::user::run_until(plat::backend().now_us() + 50'000);
        g_ticks = {};
        g_ticks.last_us = plat::backend().now_us();
        SetTimer(hwnd, 1, kPeriodMs, nullptr);
        plat::user::run_until(g_ticks.last_us + kSecondUs);
        KillTimer(hwnd, 1);
        DestroyWindow(hwnd);
    }
    report(state);
    plat::user::reset();
    plat::set_backend(nullptr);
}
BENCHMARK(BM_Timer6ms_Sdl)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
