// Text in the GDI: what one full graph redraw asks of it (two label fonts made, fourteen
// texts measured and drawn, the fonts deleted), and the two wrapped instructions of a paint.
#include "platform/gdi/gdi.h"
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// A negative lfHeight asks for character height, not cell height; 9 is what LabelFontHeight gives
// for the panel's label band of 35: (35 - 8) / 3. The memset leaves the remaining fields at their
// defaults.
LOGFONT label_font(int escapement) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -9;
    lf.lfWeight = FW_NORMAL;
    lf.lfEscapement = static_cast<int16_t>(escapement);
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

void BM_AxisTextsOfOneRedraw(benchmark::State& state) {
    auto surface = std::make_shared<plat::Surface>(256, 220);
    HDC hdc = plat::gdi::create_dc(surface, {}, {0, 0, 256, 220});
    const char* labels[] = {"0",   "200", "400", "600", "800", "1000",
                            "0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    for (auto _ : state) {
        LOGFONT lf = label_font(2700);
        HFONT turned = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(hdc, turned);
        DWORD extent = GetTextExtent(hdc, "Frequency", 9);
        // The place YTitlePlace gives for top 20 and band 35: x is the cell height + 2, y is 20 +
        // 35 = 55.
        TextOut(hdc, HIWORD(extent) + 2, 55, "Frequency", 9);
        lf.lfEscapement = 0;
        HFONT upright = CreateFontIndirect(&lf);
        // SelectObject hands back the turned font, which can be deleted only once it is out of the
        // DC.
        DeleteObject(SelectObject(hdc, upright));
        extent = GetTextExtent(hdc, "Generation", 10);
        // Right-aligned on the plot's edge at 228, as in XTitlePlace: y = 185 + 35 - 9 - 4 = 207.
        TextOut(hdc, 228 - LOWORD(extent), 207, "Generation", 10);
        int y = 0;
        for (const char* label : labels) {
            const int n = static_cast<int>(std::strlen(label));
            extent = GetTextExtent(hdc, label, n);
            // Right edge at 30, which is 37 - 5 - 2 as in YLabelPlace; the twelve labels step down
            // from y = 15 to 180.
            TextOut(hdc, 30 - LOWORD(extent), y += 15, label, n);
        }
        // Restoring the first font frees the upright one, so no iteration leaves a font behind.
        DeleteObject(SelectObject(hdc, old));
    }
    plat::gdi::delete_dc(hdc);
}
BENCHMARK(BM_AxisTextsOfOneRedraw);

void BM_WrappedInstructions(benchmark::State& state) {
    auto surface = std::make_shared<plat::Surface>(622, 321);
    HDC hdc = plat::gdi::create_dc(surface, {}, {0, 0, 622, 321});
    SetBkMode(hdc, TRANSPARENT);
    for (auto _ : state) {
        RECT first{50, 56, 250, 120};
        RECT second{50, 126, 250, 200};
        // The length -1 makes DrawText read up to the NUL.
        DrawText(hdc, "Type the selection coefficient and click the Plot button.", -1, &first,
                 DT_WORDBREAK);
        DrawText(hdc, "This should be a number between 0.00 and 1.00.", -1, &second, DT_WORDBREAK);
    }
    plat::gdi::delete_dc(hdc);
}
BENCHMARK(BM_WrappedInstructions);

} // namespace
