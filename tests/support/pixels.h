// tests/support/pixels.h: pixel pictures as text, one character per pixel.
//
// '.' is white paper (0xFFFFFF), '#' black ink (0x000000), 'r' red (0xFF0000); a test may add
// characters of its own. The art is the rows one after another, so a 6x3 picture is three
// string literals of six characters each:
//     EXPECT_TRUE(expect_art(view, "......"
//                                  ".####."
//                                  "......"));
#pragma once

#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace plat {
// How a failed expectation shows a rectangle.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
} // namespace plat

namespace morvane::test {

using Legend = std::map<char, uint32_t>;

// Every pixel of view against art; on failure both pictures and the first differing (x, y).
// Pixels of a colour no character stands for are drawn as '?'.
[[nodiscard]] ::testing::AssertionResult expect_art(plat::PixelsView view, const char* art,
                                                    const Legend& extra = {});

// The picture of view in the characters of the legend, rows separated by newlines.
std::string render_art(plat::PixelsView view, const Legend& extra = {});

} // namespace morvane::test
