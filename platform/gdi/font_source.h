// platform/gdi/font_source.h: where glyphs come from: the host finds a face file (fontconfig
// on the desktop, font_match_desktop.cpp; a fixed table of embedded faces in the browser,
// font_match_web.cpp), FreeType opens it, scales it and renders its glyphs (font_source.cpp).
// Only those files see either library.
// Implemented:  [x] one FT_Library for the process, freed after the last face
//               [x] faces and sizes as RAII objects  [x] FcFini at exit (no leak reports)
//               [x] hinted monochrome rendering (crisp, no grey)
//               [x] downward glyphs: the hinted outline turned by FreeType, then rendered
// Left out:     [ ] grey, LCD and colour rendering
// Depends on: FreeType, fontconfig (desktop), gdi/font_engine.h (GlyphBitmap, TextDirection)
#pragma once

#include "platform/gdi/font_engine.h"

#include <memory>
#include <optional>
#include <string>

namespace plat::gdi {

// A face file as the host matched it.
struct FaceFile {
    std::string path;
    int index = 0; // face within a collection file
    std::string family;
    std::string style;
    bool bold = false;
    bool italic = false;
};

// The face the host prefers for the family at that weight (1..1000, as in LOGFONT) and slant.
// An unknown family gets a substitute, so "Arial" finds a metric twin.
std::optional<FaceFile> match_face(const std::string& family, int weight, bool italic) noexcept;

// The face's cell in design units: the ascent and descent that clip no glyph of the face
// (the OS/2 "win" metrics where the face has them).
struct FaceUnits {
    int units_per_em = 0;
    int ascent = 0;
    int descent = 0;
};

class FaceHandle; // an open face file
class SizedFace;  // a face at one pixel size

std::shared_ptr<FaceHandle> open_face(const FaceFile& file) noexcept;
FaceUnits face_units(const FaceHandle& face) noexcept;
std::shared_ptr<SizedFace> size_face(std::shared_ptr<FaceHandle> face, int em) noexcept;
// Renders the character hinted and 1-bit, turned for the direction; false when FreeType cannot.
bool render_glyph(const SizedFace& face, char32_t character, TextDirection direction,
                  GlyphBitmap& out) noexcept;

} // namespace plat::gdi
