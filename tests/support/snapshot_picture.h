// tests/support/snapshot_picture.h: morvane-snapshot's picture of the desktop program, for the
// drivers that hold a real window to it (on Xvfb, under Wine, under emulation).
#pragma once

#include "platform/gdi/png.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace morvane::test {

// The snapshot tool's picture after `steps` (none: the window as it starts), at the program's
// own pixels whatever MORVANE_SCALE says, saved in `file`; none when the tool fails.
inline std::optional<plat::png::Image>
snapshot_picture(const std::string& tool, const std::string& steps, const std::string& file) {
    const std::string command =
        "MORVANE_SCALE= '" + tool + "' " + steps + " shot:'" + file + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    return plat::png::read_png(file.c_str());
}

} // namespace morvane::test
