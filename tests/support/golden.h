// tests/support/golden.h: comparing a whole picture with a golden PNG of the source tree.
//
// matches_golden(view, "graph_after_plot") compares with tests/golden/graph_after_plot.png:
// sizes first, then every pixel exactly. On failure it writes <name>.actual.png and
// <name>.expected.png into $MORVANE_TEST_OUTPUT (./test-output when unset). With
// MORVANE_UPDATE_GOLDENS=1 the golden is rewritten from the view instead; look at it before
// committing it.
#pragma once

#include "platform/surface.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace morvane::test {

[[nodiscard]] ::testing::AssertionResult matches_golden(plat::PixelsView view, const char* name);

// The same comparison with a picture that was made elsewhere, tests/golden/<name>.png, except
// inside the rectangles `ignored`. MORVANE_UPDATE_GOLDENS never rewrites it.
[[nodiscard]] ::testing::AssertionResult
matches_reference(plat::PixelsView view, const char* name,
                  std::initializer_list<plat::Rect> ignored);

// The folder failed comparisons write into, created on first use.
std::string test_output_dir();

} // namespace morvane::test
