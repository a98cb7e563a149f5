// tests/platform/gdi/gdi_fixture.h: a device context over a small white surface.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/surface.h"
#include "platform/win16.h"

#include <memory>

namespace morvane::test {

// Holds a w by h surface and the device context that draws on it. surface is declared first
// because hdc's initialiser uses it; a test that deletes the context itself sets hdc to nullptr
// before the destructor runs.
struct TestDc {
    std::shared_ptr<plat::Surface> surface;
    HDC hdc = nullptr;

    TestDc(int w, int h, plat::Point origin = {}, plat::Rect clip = {0, 0, 1 << 20, 1 << 20})
        : surface(std::make_shared<plat::Surface>(w, h)),
          hdc(plat::gdi::create_dc(surface, origin, clip)) {}
    ~TestDc() { plat::gdi::delete_dc(hdc); }
    TestDc(const TestDc&) = delete;
    TestDc& operator=(const TestDc&) = delete;

    plat::PixelsView view() { return surface->view(); }
};

} // namespace morvane::test
