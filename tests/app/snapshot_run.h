// tests/app/snapshot_run.h: the real program, run headless by morvane-snapshot as a teacher runs
// it, and the pictures it leaves.
#pragma once

#include "platform/gdi/png.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace morvane::test {

struct SnapshotRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// A file name of this test process's own, in the test's temporary folder.
inline std::string TempFile(const std::string& name) {
    return ::testing::TempDir() + "snapshot_" + std::to_string(getpid()) + "_" + name;
}

inline std::string ReadAll(FILE* file) {
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    return text;
}

// The folder of the programs, where the build puts BKGND.BMP beside them.
inline std::string ProgramFolder() {
    const std::string program = MORVANE_SNAPSHOT_PATH;
    return program.substr(0, program.rfind('/'));
}

// Runs morvane-snapshot with the arguments, each quoted as given; environment, if any, is a
// list of NAME=VALUE words (quoted as need be) put before the command.
inline SnapshotRun RunSnapshot(const std::vector<std::string>& args,
                               const std::string& environment = "") {
    const std::string err_path = TempFile("stderr.txt");
    std::string command = environment + " '" + MORVANE_SNAPSHOT_PATH + "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    command += " 2>'" + err_path + "'";
    SnapshotRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        run.out = ReadAll(pipe);
        const int status = pclose(pipe);
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* err = fopen(err_path.c_str(), "r")) {
        run.err = ReadAll(err);
        fclose(err);
    }
    std::remove(err_path.c_str());
    return run;
}

inline std::optional<plat::png::Image> ReadShot(const std::string& path) {
    std::optional<plat::png::Image> image = plat::png::read_png(path.c_str());
    std::remove(path.c_str());
    return image;
}

// The graph panel's place in the main window's client area.
constexpr plat::Rect kPanel{336, 50, 592, 270};

inline std::vector<uint32_t> Pixels(plat::png::Image& image, plat::Rect r) {
    std::vector<uint32_t> out;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            out.push_back(image.view().at(x, y));
        }
    }
    return out;
}

inline int CountPixels(plat::png::Image& image, plat::Rect r, uint32_t color) {
    int count = 0;
    for (uint32_t p : Pixels(image, r)) {
        count += p == color;
    }
    return count;
}

// The rightmost column of the panel that holds curve red, in panel coordinates; -1 for none.
inline int RightmostRed(plat::png::Image& image) {
    for (int32_t x = kPanel.right - 1; x >= kPanel.left; --x) {
        for (int32_t y = kPanel.top; y < kPanel.bottom; ++y) {
            if (image.view().at(x, y) == 0xFF0000) {
                return x - kPanel.left;
            }
        }
    }
    return -1;
}

} // namespace morvane::test
