// tests/support/golden.cpp: golden images under tests/golden/.
#include "tests/support/golden.h"

#include "platform/gdi/png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifndef MORVANE_SOURCE_DIR
#error "MORVANE_SOURCE_DIR names the source tree, where tests/golden/ lies"
#endif

namespace morvane::test {
namespace {

// `name` may hold slashes to reach a subfolder of tests/golden/; save_failure flattens the same
// name for its own files.
std::string golden_path(const char* name) {
    return std::string(MORVANE_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

// Exactly "1" switches rewriting on; "0", "true" or an empty value leaves matches_golden
// comparing.
bool updating() {
    const char* value = std::getenv("MORVANE_UPDATE_GOLDENS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Pads to six digits, so 0xFF prints as 0x0000FF. A value with its top byte set prints all eight,
// which text[16] still holds.
std::string hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

// Where the pictures of a failure went, for the failure's message.
std::string save_failure(plat::PixelsView actual, plat::png::Image* expected, const char* name) {
    // Slashes become underscores because only the output folder itself is created: "menus/open" is
    // saved as menus_open.actual.png.
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    std::string base = test_output_dir() + "/" + file;
    std::string note = "\n  actual: " + base + ".actual.png";
    // A failed write only adds a remark to the note, so the comparison's own message still reaches
    // the reader.
    if (!plat::png::write_png((base + ".actual.png").c_str(), actual)) {
        note += " (could not be written)";
    }
    // Null when there was no golden to read; only the actual picture is saved then.
    if (expected != nullptr) {
        note += "\n  expected: " + base + ".expected.png";
        if (!plat::png::write_png((base + ".expected.png").c_str(), expected->view())) {
            note += " (could not be written)";
        }
    }
    return note;
}

::testing::AssertionResult compare(plat::PixelsView view, const char* name,
                                   std::initializer_list<plat::Rect> ignored) {
    std::string path = golden_path(name);
    std::optional<plat::png::Image> golden = plat::png::read_png(path.c_str());
    if (!golden) {
        return ::testing::AssertionFailure()
               << "no readable golden " << path << " (MORVANE_UPDATE_GOLDENS=1 writes it)"
               << save_failure(view, nullptr, name);
    }
    // Must come before the pixel loop, which reads the golden at the view's coordinates and so
    // relies on equal sizes.
    if (golden->w != view.w || golden->h != view.h) {
        return ::testing::AssertionFailure()
               << "size " << view.w << "x" << view.h << ", golden " << golden->w << "x" << golden->h
               << save_failure(view, &*golden, name);
    }
    size_t differing = 0;
    int32_t first_x = 0, first_y = 0;
    for (int32_t y = 0; y < view.h; ++y) {
        for (int32_t x = 0; x < view.w; ++x) {
            const bool skipped = std::any_of(ignored.begin(), ignored.end(), [&](plat::Rect r) {
                return r.contains({x, y});
            });
            // The view's top byte is masked off, so whatever it holds never counts as a
            // difference; the golden's value is compared as read. The increment comes last in the
            // condition, so it runs for each differing pixel outside the ignored rectangles, while
            // the body runs for the first alone, in row order.
            if (!skipped && (view.at(x, y) & 0xFFFFFF) != golden->view().at(x, y) &&
                differing++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ; first (" << first_x << "," << first_y << "): got "
           << hex(view.at(first_x, first_y)) << " want " << hex(golden->view().at(first_x, first_y))
           << save_failure(view, &*golden, name);
}

} // namespace

// An empty variable counts as unset. An error in creating the folder is dropped here and shows
// later as "could not be written" in save_failure's note.
std::string test_output_dir() {
    const char* value = std::getenv("MORVANE_TEST_OUTPUT");
    std::string dir = value != nullptr && *value != '\0' ? value : "test-output";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return dir;
}

::testing::AssertionResult matches_golden(plat::PixelsView view, const char* name) {
    std::string path = golden_path(name);
    // Rewriting returns before compare, so such a run passes whatever the view shows, unless the
    // file cannot be written.
    if (updating()) {
        if (!plat::png::write_png(path.c_str(), view)) {
            return ::testing::AssertionFailure() << "could not write the golden " << path;
        }
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    return compare(view, name, {});
}

::testing::AssertionResult matches_reference(plat::PixelsView view, const char* name,
                                             std::initializer_list<plat::Rect> ignored) {
    return compare(view, name, ignored);
}

} // namespace morvane::test
