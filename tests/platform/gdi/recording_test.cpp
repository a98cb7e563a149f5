// The call recorder: names, integer and handle arguments in order, nothing when off.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/gdi/gdi.h"
#include "platform/handles.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <vector>

using morvane::test::TestDc;

namespace {

// Turns a handle into the integer form in which the recorder keeps it; const void* accepts each of
// the handle types compared here.
long long value(const void* handle) {
    return static_cast<long long>(plat::from_api(handle));
}

TEST(GdiRecording, DrawingCallsAppendTheirNameAndArguments) {
    TestDc dc(4, 4);
    BITMAPINFOHEADER header{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // A 24-bit DIB pixel is stored blue, green, red, so this one is red; the fourth byte pads the
    // row to four bytes.
    const BYTE bits[4] = {0, 0, 0xFF, 0};
    // A 24-bit BI_RGB image needs no colour table, so the header alone is enough.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
    long long hdc = value(dc.hdc);

    MoveTo(dc.hdc, 1, 2); // before recording: not kept
    plat::gdi::start_recording();
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc.hdc, pen);
    MoveTo(dc.hdc, 37, 185);
    LineTo(dc.hdc, 38, 180);
    // The pen is deselected before it is deleted.
    SelectObject(dc.hdc, old);
    DeleteObject(pen);
    SetStretchBltMode(dc.hdc, COLORONCOLOR);
    SetDIBitsToDevice(dc.hdc, 0, 0, 1, 1, 0, 0, 0, 1, bits, info, DIB_RGB_COLORS);
    StretchDIBits(dc.hdc, 0, 0, 2, 2, 0, 0, 1, 1, bits, info, DIB_RGB_COLORS, SRCCOPY);
    RealizePalette(dc.hdc);
    SelectPalette(dc.hdc, nullptr, FALSE); // refused, recorded all the same
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    MoveTo(dc.hdc, 0, 0); // after: not kept

    struct Want {
        const char* name;
        std::vector<long long> args;
    };
    // The bits and info pointers are left out of the expected arguments. The colour is 255 because
    // a COLORREF keeps red in its low byte.
    const std::vector<Want> want = {
        {"CreatePen", {PS_SOLID, 2, 255}},
        {"SelectObject", {hdc, value(pen)}},
        {"MoveTo", {hdc, 37, 185}},
        {"LineTo", {hdc, 38, 180}},
        {"SelectObject", {hdc, value(old)}},
        {"DeleteObject", {value(pen)}},
        {"SetStretchBltMode", {hdc, COLORONCOLOR}},
        {"SetDIBitsToDevice", {hdc, 0, 0, 1, 1, 0, 0, 0, 1, DIB_RGB_COLORS}},
        {"StretchDIBits", {hdc, 0, 0, 2, 2, 0, 0, 1, 1, DIB_RGB_COLORS, SRCCOPY}},
        {"RealizePalette", {hdc}},
        {"SelectPalette", {hdc, 0, FALSE}},
    };
    // The loop indexes calls by the size of want, so a mismatch must end the test here.
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(calls[i].name, want[i].name);
        EXPECT_EQ(calls[i].args, want[i].args);
        EXPECT_EQ(calls[i].text, "");
    }
    EXPECT_EQ(dc.surface->at(0, 0), 0xFF0000u); // recording does not stop the drawing
    // The first stop handed over the list and ended recording, so neither the old calls nor the
    // later MoveTo may appear.
    EXPECT_TRUE(plat::gdi::stop_recording().empty());
}

} // namespace
