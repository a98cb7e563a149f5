// platform/gdi/font_source.cpp: FreeType faces, sizes and glyphs.
// Implemented:  [x] one FT_Library
//               [x] FT_Face and FT_Size owned by RAII objects  [x] mono hinting and rendering
//               [x] downward glyphs through FT_Set_Transform: hinted upright, turned, rendered
//               [x] an embedded strike's bitmap (which FreeType does not transform) turned here
// Left out:     [ ] colour and LCD glyphs (greys from an embedded strike are thresholded)
// Depends on: FreeType 2, gdi/font_source.h
#include "platform/gdi/font_source.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>

namespace plat::gdi {

namespace {

// The FreeType library outlives every face made with it: each face holds a reference.
class FtLibrary {
public:
    FtLibrary() {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
        }
    }
    ~FtLibrary() {
        if (m_library) {
            FT_Done_FreeType(m_library);
        }
    }
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;
    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

std::shared_ptr<FtLibrary> library() {
    static const std::shared_ptr<FtLibrary> shared = [] {
        auto lib = std::make_shared<FtLibrary>();
        return lib->get() ? lib : nullptr;
    }();
    return shared;
}

} // namespace

class FaceHandle {
public:
    FaceHandle(std::shared_ptr<FtLibrary> library, FT_Face face)
        : m_library(std::move(library)), m_face(face) {}
    ~FaceHandle() { FT_Done_Face(m_face); }
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;
    FT_Face get() const { return m_face; }

private:
    std::shared_ptr<FtLibrary> m_library;
    FT_Face m_face;
};

class SizedFace {
public:
    SizedFace(std::shared_ptr<FaceHandle> face, FT_Size size)
        : m_face(std::move(face)), m_size(size) {}
    ~SizedFace() { FT_Done_Size(m_size); }
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    FT_Face face() const { return m_face->get(); }
    FT_Size size() const { return m_size; }

private:
    std::shared_ptr<FaceHandle> m_face;
    FT_Size m_size;
};

std::shared_ptr<FaceHandle> open_face(const FaceFile& file) noexcept try {
    std::shared_ptr<FtLibrary> lib = library();
    if (!lib) {
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib->get(), file.path.c_str(), file.index, &face) != 0) {
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_shared<FaceHandle>(std::move(lib), face);
} catch (...) {
    return nullptr;
}

FaceUnits face_units(const FaceHandle& handle) noexcept {
    FT_Face face = handle.get();
    FaceUnits units{face->units_per_EM, face->ascender, -face->descender};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        units.ascent = os2->usWinAscent;
        units.descent = os2->usWinDescent;
    }
    return units;
}

std::shared_ptr<SizedFace> size_face(std::shared_ptr<FaceHandle> face, int em) noexcept try {
    if (!face || em <= 0) {
        return nullptr;
    }
    FT_Size size = nullptr;
    if (FT_New_Size(face->get(), &size) != 0) {
        return nullptr;
    }
    auto sized = std::make_shared<SizedFace>(std::move(face), size);
    if (FT_Activate_Size(size) != 0 ||
        FT_Set_Pixel_Sizes(sized->face(), 0, static_cast<FT_UInt>(em)) != 0) {
        return nullptr;
    }
    return sized;
} catch (...) {
    return nullptr;
}

namespace {

// Rows run top-down in `out`; FreeType's rows run upward when the pitch is negative.
void copy_bitmap(const FT_Bitmap& bitmap, GlyphBitmap& out) {
    out.width = static_cast<int32_t>(bitmap.width);
    out.height = static_cast<int32_t>(bitmap.rows);
    out.ink.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int32_t y = 0; y < out.height; ++y) {
        const int32_t row = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * pitch;
        uint8_t* dst = out.ink.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int32_t x = 0; x < out.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
            } else {
                dst[x] = src[x] >= 128 ? 1 : 0;
            }
        }
    }
}

// Escapement 2700 is a quarter turn clockwise on the screen: in FreeType's y-up space (x, y)
// goes to (y, -x). The coefficients are exact in 16.16, so the hinted outline's 26.6 points and
// the advance turn without rounding, and the turned glyph keeps the upright one's box.
constexpr FT_Matrix kQuarterTurnClockwise{0, 0x10000, -0x10000, 0};

// The transform is the face's, shared by all its sizes and glyph loads: it is set for one load
// and put back to the identity when the load is done, so an upright load never inherits it.
class ScopedTransform {
public:
    ScopedTransform(FT_Face face, TextDirection direction) : m_face(face) {
        FT_Matrix turn = kQuarterTurnClockwise; // FT_Set_Transform takes a mutable pointer
        FT_Set_Transform(m_face, direction == TextDirection::Down ? &turn : nullptr, nullptr);
    }
    ~ScopedTransform() { FT_Set_Transform(m_face, nullptr, nullptr); }
    ScopedTransform(const ScopedTransform&) = delete;
    ScopedTransform& operator=(const ScopedTransform&) = delete;

private:
    FT_Face m_face;
};

// An embedded strike comes back as FreeType stored it, untransformed: its bitmap is turned the
// same quarter here. Pixel (x, y) of the turned bitmap is pixel (y, h - 1 - x) of the upright
// one; its box is the upright box turned, as for an outline.
void turn_quarter_clockwise(GlyphBitmap& glyph) {
    GlyphBitmap turned;
    turned.advance = glyph.advance;
    turned.left = glyph.top - glyph.height;
    turned.top = -glyph.left;
    turned.width = glyph.height;
    turned.height = glyph.width;
    turned.ink.resize(glyph.ink.size());
    for (int32_t y = 0; y < turned.height; ++y) {
        for (int32_t x = 0; x < turned.width; ++x) {
            turned.ink[static_cast<size_t>(y) * static_cast<size_t>(turned.width) + x] =
                glyph.ink_at(y, glyph.height - 1 - x) ? 1 : 0;
        }
    }
    glyph = std::move(turned);
}

// How far the pen moves along the line, whole pixels: FreeType turns the advance vector with
// the glyph, so downward text moves the pen down, to negative y.
int32_t advance_along(const FT_Vector& advance, TextDirection direction) {
    const FT_Pos along = direction == TextDirection::Down ? -advance.y : advance.x;
    return static_cast<int32_t>((along + 32) >> 6);
}

} // namespace

bool render_glyph(const SizedFace& sized, char32_t character, TextDirection direction,
                  GlyphBitmap& out) noexcept try {
    FT_Face face = sized.face();
    if (FT_Activate_Size(sized.size()) != 0) {
        return false;
    }
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Load flags, hinting and render mode are the same in both directions: the only difference
    // is the transform FreeType applies between hinting and rendering.
    const ScopedTransform transform(face, direction);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    const bool strike = slot->format == FT_GLYPH_FORMAT_BITMAP;
    if (!strike && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY &&
        bitmap.rows != 0) {
        return false;
    }
    out.advance = advance_along(slot->advance, direction);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    copy_bitmap(bitmap, out);
    if (strike && direction == TextDirection::Down) {
        turn_quarter_clockwise(out);
    }
    return true;
} catch (...) {
    return false;
}

} // namespace plat::gdi
