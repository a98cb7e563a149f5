// The cost of the graph panel's redraws: a full redraw at generation 999 (erase, axes, 998
// segments with a pen each) and one incremental step, on the headless backend; and the full
// redraw's parts: the erase alone, and the axes and the curve on a memory DC (to show how much
// of it is text).
#include "graph/axes.h"
#include "graph/curve.h"
#include "graph/graph_state.h"
#include "model/selection.h"
#include "platform/backend/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The program's panel: a white static rectangle of 256 x 220 in a popup window.
struct Panel {
    HWND host = nullptr;
    HWND panel = nullptr;

    Panel() {
        plat::user::reset();
        plat::start_layer();
        plat::set_backend(std::make_unique<plat::HeadlessBackend>());
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "GraphBenchHost";
        RegisterClass(&wc);
        host = CreateWindow("GraphBenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 276, 240, 0, 0, 0,
                            nullptr);
        panel = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 10, 10, 256, 220,
                             host, reinterpret_cast<HMENU>(1002), 0, nullptr);
        UpdateWindow(host);
        RunSelection(g_frequencies, 0.5f);
    }
    ~Panel() {
        DestroyWindow(host);
        plat::user::reset();
    }
};

void BM_FullRedrawAt999(benchmark::State& state) {
    Panel p;
    g_generation = 999;
    for (auto _ : state) {
        DrawGraph(p.panel, TRUE);
    }
}
BENCHMARK(BM_FullRedrawAt999)->Unit(benchmark::kMicrosecond);

// Generation 0: only the erase (InvalidateRect and UpdateWindow, the static control's repaint).
void BM_FullRedrawAt0(benchmark::State& state) {
    Panel p;
    g_generation = 0;
    for (auto _ : state) {
        DrawGraph(p.panel, TRUE);
    }
}
BENCHMARK(BM_FullRedrawAt0)->Unit(benchmark::kMicrosecond);

void BM_IncrementalStep(benchmark::State& state) {
    Panel p;
    g_generation = 500;
    DrawGraph(p.panel, TRUE);
    const POINT start = g_lastPoint;
    for (auto _ : state) {
        // The same step each time, the segment from point 499 to point 500; putting the state
        // back costs two stores.
        g_generation = 500;
        g_lastPoint = start;
        DrawGraph(p.panel, FALSE);
    }
}
BENCHMARK(BM_IncrementalStep)->Unit(benchmark::kMicrosecond);

// The two halves of a full redraw on a memory DC of the panel's size.
struct MemoryDc {
    std::shared_ptr<plat::Surface> surface = std::make_shared<plat::Surface>(256, 220);
    HDC hdc = plat::gdi::create_dc(surface, {0, 0}, {0, 0, 256, 220});
    MemoryDc() { RunSelection(g_frequencies, 0.5f); }
    ~MemoryDc() { plat::gdi::delete_dc(hdc); }
};

void BM_AxesOnly(benchmark::State& state) {
    MemoryDc dc;
    for (auto _ : state) {
        DrawAxes(dc.hdc, 35, 37, 20, 228, 185, 5, 1000.0f, "%1.0f", "Generation", 5, 1.0f, "%1.1f",
                 "Frequency");
    }
}
BENCHMARK(BM_AxesOnly)->Unit(benchmark::kMicrosecond);

void BM_CurveReplay999(benchmark::State& state) {
    MemoryDc dc;
    POINT last = {0, 0};
    for (auto _ : state) {
        for (int i = 0; i < 999; ++i) {
            PlotPoint(dc.hdc, &last, 37, 20, 228, 185, static_cast<float>(i), g_frequencies[i],
                      kGraphXMax, kGraphYMax);
        }
    }
}
BENCHMARK(BM_CurveReplay999)->Unit(benchmark::kMicrosecond);

} // namespace
