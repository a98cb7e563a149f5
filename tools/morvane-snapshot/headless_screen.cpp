// tools/morvane-snapshot/headless_screen.cpp: HeadlessScreen's clock, exposure and pictures.
#include "tools/morvane-snapshot/headless_screen.h"

#include "platform/gdi/png.h"

#include <sys/stat.h>

namespace {

// An existing path that is no regular file (a FIFO, a folder, a device) is not written over:
// opening a FIFO to write would wait for a reader.
bool IsOtherThanARegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool Save(const std::string& file, plat::PixelsView pixels, std::string& why) {
    if (IsOtherThanARegularFile(file)) {
        why = "not a regular file";
        return false;
    }
    if (!plat::png::write_png(file.c_str(), pixels)) {
        why = "cannot write the file";
        return false;
    }
    return true;
}

} // namespace

bool HeadlessScreen::PassTime(uint64_t us, std::string&) {
    m_screen.advance_by(us);
    return true;
}

bool HeadlessScreen::Expose(plat::SurfaceId id, std::string&) {
    m_screen.expose(id);
    return true;
}

bool HeadlessScreen::SaveMainWindow(plat::SurfaceId id, const std::string& file, std::string& why) {
    const plat::Surface* frame = m_screen.presented(id);
    if (frame == nullptr) {
        why = "the main window has not been shown";
        return false;
    }
    plat::Surface copy = *frame;
    return Save(file, copy.view(), why);
}

bool HeadlessScreen::SaveScreen(const std::string& file, std::string& why) {
    plat::Surface screen = m_screen.screen();
    return Save(file, screen.view(), why);
}
