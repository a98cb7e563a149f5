// platform/user/icon.cpp: the program's icon on its top-level surfaces.
// Implemented:  [x] the linked-in PNG decoded once, with alpha  [x] a broken icon is no icon
// Left out:  [ ] icons of window classes (hIcon), several sizes
// Depends on: kernel/program_icon.h, gdi/png.h, backend/window_manager.h
#include "platform/backend/window_manager.h"
#include "platform/gdi/png.h"
#include "platform/kernel/program_icon.h"
#include "platform/user/user_internal.h"

#include <optional>

namespace plat::user {

namespace {

std::optional<png::Image>& decoded_icon() {
    static std::optional<png::Image> image = [] {
        const kernel::LinkedFile file = kernel::program_icon();
        return file.size ? png::read_png_with_alpha(file.data, file.size) : std::nullopt;
    }();
    return image;
}

} // namespace

void give_program_icon(SurfaceId surface) {
    WindowManager* wm = has_backend() ? backend().window_manager() : nullptr;
    if (!wm) {
        return; // no desktop to show it (and no need to decode it)
    }
    std::optional<png::Image>& image = decoded_icon();
    if (image) {
        wm->set_icon(surface, {image->px.data(), image->w, image->h, image->w});
    }
}

} // namespace plat::user
