// The picture that ships beside the program: BKGND.BMP as the build draws it into the
// programs' folder, where the tests run from too.
#include "platform/gdi/png.h"
#include "tests/picture/picture_fixture.h"

#include <algorithm>

namespace morvane::test {
namespace {

// BKGND.BMP beside this test program, found as the program finds it.
std::string BitmapPath() {
    char path[1024];
    GetModuleFileName(nullptr, path, sizeof path);
    std::string text = path;
    return text.substr(0, text.rfind('/') + 1) + "BKGND.BMP";
}

int Luminance(uint32_t pixel) {
    int r = (pixel >> 16) & 0xFF;
    int g = (pixel >> 8) & 0xFF;
    int b = pixel & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

struct Area {
    const char* name;
    RECT rect;
};

using BackgroundFileTest = PictureTest;

TEST_F(BackgroundFileTest, IsAWindowSized8BitPictureWithAFullColourTable) {
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(BitmapPath().c_str()), TRUE) << BitmapPath();
    ASSERT_EQ(dib.Lock(), TRUE);
    const BYTE* block = dib.LockedBytes();
    EXPECT_EQ(DibWidth(block), 622);
    EXPECT_EQ(DibHeight(block), 321);
    EXPECT_EQ(DibWord(block + kDibBitCountField), 8);
    EXPECT_EQ(DibDword(block + kDibClrUsedField), 0u);
    EXPECT_EQ(DibDword(block + kDibCompressionField), static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(dib.ColorCount(), 256);
    EXPECT_EQ(GlobalSize(dib.BlockHandle()), 40u + 1024u + 624u * 321u);
    dib.Unlock();
    HPALETTE palette = dib.MakePalette();
    EXPECT_NE(palette, nullptr);
    DeleteObject(palette);
}

// Black text reads on the instructions' area; the controls lie on plain ground.
TEST_F(BackgroundFileTest, TheInstructionsLieOnLightGroundAndTheControlsOnCalmGround) {
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(BitmapPath().c_str()), TRUE) << BitmapPath();
    TestDc dc(622, 321);
    ASSERT_EQ(dib.Paint(dc.hdc, nullptr, nullptr, 0), 321);
    plat::PixelsView view = dc.surface->view();
    // A copy to look at; the picture is not compared with a golden, only its ground is checked.
    plat::png::write_png((test_output_dir() + "/BKGND.png").c_str(), view);

    int darkest = 255;
    for (int y = 56; y < 200; ++y) {
        for (int x = 50; x < 250; ++x) {
            darkest = std::min(darkest, Luminance(view.at(x, y)));
        }
    }
    EXPECT_GT(darkest, 200);

    const Area kControls[] = {{"edit box", {111, 170, 191, 195}},
                              {"Plot button", {61, 238, 141, 263}},
                              {"Close button", {171, 238, 251, 263}}};
    for (const Area& a : kControls) {
        SCOPED_TRACE(a.name);
        int lo = 255;
        int hi = 0;
        for (int y = a.rect.top - 4; y < a.rect.bottom + 4; ++y) {
            for (int x = a.rect.left - 4; x < a.rect.right + 4; ++x) {
                lo = std::min(lo, Luminance(view.at(x, y)));
                hi = std::max(hi, Luminance(view.at(x, y)));
            }
        }
        EXPECT_LE(hi - lo, 12) << "luminance from " << lo << " to " << hi;
    }
}

} // namespace
} // namespace morvane::test
