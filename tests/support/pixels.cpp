// tests/support/pixels.cpp: comparing pixels with text pictures.
#include "tests/support/pixels.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace morvane::test {
namespace {

// Entries of `extra` win over the built-in ones: {'r', 0x00FF00} makes 'r' green for that call.
Legend full_legend(const Legend& extra) {
    Legend legend = {{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0xFF0000}};
    for (const auto& [c, colour] : extra) {
        legend[c] = colour;
    }
    return legend;
}

// The map is walked in character order, so when two characters share a colour the lower one is
// drawn: with 'W' also 0xFFFFFF, white still comes out as '.'.
char char_of(uint32_t colour, const Legend& legend) {
    for (const auto& [c, value] : legend) {
        if (value == colour) {
            return c;
        }
    }
    return '?';
}

std::string hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

// Cuts the unbroken art into lines of w characters. It does no length check and relies on
// expect_art having made sure that art holds w * h characters.
std::string art_rows(const char* art, int32_t w, int32_t h) {
    std::string out;
    for (int32_t y = 0; y < h; ++y) {
        out.append(art + static_cast<size_t>(y) * w, static_cast<size_t>(w)).push_back('\n');
    }
    return out;
}

} // namespace

std::string render_art(plat::PixelsView view, const Legend& extra) {
    Legend legend = full_legend(extra);
    std::string out;
    for (int32_t y = 0; y < view.h; ++y) {
        for (int32_t x = 0; x < view.w; ++x) {
            out.push_back(char_of(view.at(x, y), legend));
        }
        out.push_back('\n');
    }
    return out;
}

::testing::AssertionResult expect_art(plat::PixelsView view, const char* art, const Legend& extra) {
    size_t want_length = static_cast<size_t>(view.w) * static_cast<size_t>(view.h);
    // Every later index into art depends on this check. A null art is refused even for a picture
    // without pixels, where "" would match.
    if (art == nullptr || std::strlen(art) != want_length) {
        return ::testing::AssertionFailure()
               << "the art has " << (art ? std::strlen(art) : 0) << " characters, the " << view.w
               << "x" << view.h << " picture " << want_length << " pixels";
    }
    Legend legend = full_legend(extra);
    for (int32_t y = 0; y < view.h; ++y) {
        for (int32_t x = 0; x < view.w; ++x) {
            // Rows follow each other without separators: in a picture 6 wide, (2,1) is character 1
            // * 6 + 2 = 8.
            char c = art[static_cast<size_t>(y) * view.w + x];
            auto want = legend.find(c);
            // Found only when the scan gets here; an earlier differing pixel returns first.
            if (want == legend.end()) {
                return ::testing::AssertionFailure() << "the art's character '" << c << "' at ("
                                                     << x << "," << y << ") is in no legend";
            }
            uint32_t got = view.at(x, y);
            // All 32 bits count, so a pixel with a nonzero top byte differs from the built-in
            // colours.
            if (got != want->second) {
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << "," << y << "): got " << hex(got)
                       << " want " << hex(want->second) << "\nwant:\n"
                       << art_rows(art, view.w, view.h) << "got:\n"
                       << render_art(view, extra);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace morvane::test
