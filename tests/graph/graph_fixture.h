// tests/graph/graph_fixture.h: a memory device context of the graph panel's size, and the
// measurements the axes' layout depends on.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/surface.h"
#include "platform/win16.h"

#include <cstring>
#include <memory>

namespace morvane::test {

constexpr int kPanelWidth = 256;
constexpr int kPanelHeight = 220;

struct PanelDc {
    std::shared_ptr<plat::Surface> surface =
        std::make_shared<plat::Surface>(kPanelWidth, kPanelHeight);
    HDC hdc = plat::gdi::create_dc(surface, {0, 0}, {0, 0, kPanelWidth, kPanelHeight});

    PanelDc() = default;
    ~PanelDc() { plat::gdi::delete_dc(hdc); }
    PanelDc(const PanelDc&) = delete;
    PanelDc& operator=(const PanelDc&) = delete;

    plat::PixelsView view() { return surface->view(); }
};

// The upright label font of the graph, for measuring texts as DrawAxes measures them.
inline HFONT MakeLabelFont() {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -9;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirect(&lf);
}

// Width (low word) and cell height (high word) of `text` in the label font.
inline DWORD MeasureLabel(const char* text) {
    PanelDc dc;
    HFONT font = MakeLabelFont();
    HGDIOBJ old = SelectObject(dc.hdc, font);
    DWORD extent = GetTextExtent(dc.hdc, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc.hdc, old);
    DeleteObject(font);
    return extent;
}

} // namespace morvane::test
