// GDI costs the program pays on every repaint: the curve replay and the background copy.
#include "platform/gdi/gdi.h"
#include "platform/surface.h"
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 999 segments of a rising curve across the 256 x 220 panel, each with a pen of its own, as a
// full redraw of the graph replays them.
void BM_CurveReplay999Segments(benchmark::State& state) {
    auto surface = std::make_shared<plat::Surface>(256, 220);
    HDC hdc = plat::gdi::create_dc(surface, {}, {0, 0, 256, 220});
    std::vector<POINT> points;
    for (int i = 0; i < 1000; ++i) {
        double f = static_cast<double>(i) / (i + 60.0);
        points.push_back(POINT{37 + 191 * i / 1000, 185 - static_cast<int>(165 * f)});
    }
    for (auto _ : state) {
        for (size_t i = 1; i < points.size(); ++i) {
            HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
            HGDIOBJ old = SelectObject(hdc, pen);
            MoveTo(hdc, points[i - 1].x, points[i - 1].y);
            LineTo(hdc, points[i].x, points[i].y);
            SelectObject(hdc, old);
            DeleteObject(pen);
        }
        benchmark::DoNotOptimize(surface->at(100, 100));
    }
    plat::gdi::delete_dc(hdc);
}
BENCHMARK(BM_CurveReplay999Segments)->Unit(benchmark::kMicrosecond);

// The background picture's unscaled copy: 622 x 321, 8 bits per pixel, 256 colours.
void BM_BackgroundCopy622x321x8(benchmark::State& state) {
    constexpr int kW = 622;
    constexpr int kH = 321;
    std::vector<BYTE> info(40 + 1024);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *header = BITMAPINFOHEADER{40, kW, kH, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 256; ++i) {
        info[40 + 4 * i] = static_cast<BYTE>(i);
        info[40 + 4 * i + 1] = static_cast<BYTE>(255 - i);
        info[40 + 4 * i + 2] = static_cast<BYTE>(i * 7);
    }
    const size_t stride = (kW + 3) / 4 * 4;
    std::vector<BYTE> bits(stride * kH);
    for (size_t i = 0; i < bits.size(); ++i) {
        bits[i] = static_cast<BYTE>(i * 31 + i / stride);
    }
    auto surface = std::make_shared<plat::Surface>(kW, kH);
    HDC hdc = plat::gdi::create_dc(surface, {}, {0, 0, kW, kH});
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    for (auto _ : state) {
        int lines =
            SetDIBitsToDevice(hdc, 0, 0, kW, kH, 0, 0, 0, kH, bits.data(), bmi, DIB_RGB_COLORS);
        benchmark::DoNotOptimize(lines);
    }
    plat::gdi::delete_dc(hdc);
}
BENCHMARK(BM_BackgroundCopy622x321x8)->Unit(benchmark::kMicrosecond);

} // namespace
