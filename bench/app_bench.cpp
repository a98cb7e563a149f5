// The program's own costs, measured on the headless backend with the real WinMain running:
// start-up to the first presented frame, one animation tick, a full repaint of the window, the
// wake-ups of an idle window, and what the accessibility model adds to a present.
#include "app/main_window.h"
#include "graph/curve.h"
#include "graph/graph_state.h"
#include "model/selection.h"
#include "platform/backend/headless.h"
#include "platform/entry.h"
#include "platform/kernel/kernel.h"
#include "platform/user/accessible.h"
#include "platform/user/user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The headless backend as a host without assistive technology has it: no accessibility model
// is built or reported.
class HeadlessWithoutAccessibility : public plat::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    plat::AccessibilitySink* accessibility() override { return nullptr; }
};

// Runs the program; each time it is idle (its window shown and presented) `measure` runs, until
// it returns false (true: it gave the program more to do first); then the window is closed as
// Close would. Returns how long start-up to the first idle moment took.
double RunProgram(const std::function<bool(plat::HeadlessBackend&)>& measure,
                  bool accessible = true) {
    plat::user::reset();
    // The program file said to lie beside the built BKGND.BMP.
    plat::kernel::set_module_file_name(MORVANE_BIN_DIR "/morvane");
    std::unique_ptr<plat::HeadlessBackend> backend =
        accessible ? std::make_unique<plat::HeadlessBackend>(plat::Size{1024, 768})
                   : std::make_unique<HeadlessWithoutAccessibility>(plat::Size{1024, 768});
    plat::HeadlessBackend& screen = *backend;
    const auto start = std::chrono::steady_clock::now();
    double startup = 0.0;
    bool measured = false;
    bool measuring = true;
    screen.set_idle_handler([&] {
        if (!measured) {
            measured = true;
            startup =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (measuring) {
            measuring = measure(screen);
            if (measuring) {
                return true;
            }
        }
        if (!IsWindow(g_hwndMain)) {
            return false;
        }
        PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
        screen.advance_by(0);
        return true;
    });
    plat::EntryOptions options;
    options.instance_channel = false;
    char name[] = "morvane";
    char* argv[] = {name, nullptr};
    plat::run_program(WinMain, std::move(backend), 1, argv, options);
    if (!measured) {
        std::fprintf(stderr, "app_bench: the program did not start (no %s/BKGND.BMP?)\n",
                     MORVANE_BIN_DIR);
        std::exit(1);
    }
    return startup;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(RunProgram([](plat::HeadlessBackend&) { return false; }));
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A tick of the animation: one segment through MAINDLGPROC, as WM_TIMER brings it.
void BM_AnimationTick(benchmark::State& state) {
    RunProgram([&state](plat::HeadlessBackend&) {
        RunSelection(g_frequencies, 0.5f);
        g_generation = 1;
        DrawGraph(GetDlgItem(g_hwndMain, IDC_GRAPH), TRUE);
        for (auto _ : state) {
            if (g_generation >= kGenerations - 1) {
                state.PauseTiming();
                g_generation = 1;
                DrawGraph(GetDlgItem(g_hwndMain, IDC_GRAPH), TRUE);
                state.ResumeTiming();
            }
            MAINDLGPROC(g_hwndMain, WM_TIMER, 0, 0);
        }
        return false;
    });
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond);

// A tick of the animation and the present after it, with the accessibility model (range 1) and
// without (0): the model is built and compared at every present, and finds nothing changed.
void BM_AnimationTickPresented(benchmark::State& state) {
    RunProgram(
        [&state](plat::HeadlessBackend&) {
            RunSelection(g_frequencies, 0.5f);
            g_generation = 1;
            DrawGraph(GetDlgItem(g_hwndMain, IDC_GRAPH), TRUE);
            plat::user::dispatch_pending();
            for (auto _ : state) {
                if (g_generation >= kGenerations - 1) {
                    state.PauseTiming();
                    g_generation = 1;
                    DrawGraph(GetDlgItem(g_hwndMain, IDC_GRAPH), TRUE);
                    plat::user::dispatch_pending();
                    state.ResumeTiming();
                }
                MAINDLGPROC(g_hwndMain, WM_TIMER, 0, 0);
                plat::user::dispatch_pending();
            }
            return false;
        },
        state.range(0) != 0);
}
BENCHMARK(BM_AnimationTickPresented)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The model of the program's window built once: what a present costs the model at most.
void BM_AccessibleTree(benchmark::State& state) {
    RunProgram([&state](plat::HeadlessBackend&) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(plat::user::accessible_tree());
        }
        return false;
    });
}
BENCHMARK(BM_AccessibleTree)->Unit(benchmark::kMicrosecond);

// The window uncovered with the whole curve on it: picture, instructions, controls and the
// graph replayed from point 0 to 999, then presented.
void BM_FullRepaint(benchmark::State& state) {
    RunProgram([&state](plat::HeadlessBackend&) {
        RunSelection(g_frequencies, 0.5f);
        g_generation = kGenerations;
        for (auto _ : state) {
            InvalidateRect(g_hwndMain, NULL, TRUE);
            plat::user::dispatch_pending();
        }
        return false;
    });
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// An idle window given a second of virtual time: how often its loop wakes (1: the wait that
// ends with the second itself).
void BM_IdleSecondWakeups(benchmark::State& state) {
    uint64_t wakeups = 0;
    for (auto _ : state) {
        uint64_t waits_before = 0;
        bool waiting = false;
        RunProgram([&](plat::HeadlessBackend& screen) {
            if (!waiting) {
                waiting = true;
                waits_before = screen.waits();
                screen.advance_by(1000000);
                return true;
            }
            wakeups += screen.waits() - waits_before;
            return false;
        });
    }
    state.counters["wakeups_per_idle_second"] =
        benchmark::Counter(static_cast<double>(wakeups), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleSecondWakeups)->Unit(benchmark::kMillisecond);

} // namespace
