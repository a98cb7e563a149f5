// platform/user/icon.cpp: the program's icon on its top-level surfaces.
// Implemented:  [x] the linked-in PNG decoded once, with alpha  [x] a broken icon is no icon
// Left out:  [ ] icons of window classes (hIcon), several sizes
// Depends on: kernel/program_icon.h, gdi/png.h, backend/backend.h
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
    std::optional<png::Image>& image = decoded_icon();
    if (image && has_backend()) {
        backend().set_icon(surface, {image->px.data(), image->w, image->h, image->w});
    }
}

} // namespace plat::user
