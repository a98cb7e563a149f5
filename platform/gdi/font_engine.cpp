// platform/gdi/font_engine.cpp: LOGFONT to FontRealization, the sizing rules and the caches.
// Implemented:  [x] lfHeight < 0: em size; > 0: cell size; 0: the default cell
//               [x] matches, open faces and realizations cached  [x] the stock system font
//               [x] Windows-1252 to Unicode  [x] glyphs rendered on first use, per direction
// Left out:     [ ] synthetic bold and italic  [ ] lfWidth  [ ] character sets but ANSI
// Depends on: gdi/font_source.h (fontconfig, FreeType), backend/ansi.h (Windows-1252)
#include "platform/gdi/font_engine.h"

#include "platform/backend/ansi.h"
#include "platform/gdi/font_source.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace plat::gdi {

namespace {

// The stock font's family, asked for in bold: "Arial" finds the installed metric-compatible
// sans face.
constexpr char kSystemFamily[] = "Arial";
// Bounds on what the caches hold; repeated fonts of a program are far fewer.
constexpr size_t kMaxMatches = 64;
constexpr size_t kMaxRealizations = 64;

using MatchKey = std::tuple<std::string, int, bool>;
using RealizationKey = std::tuple<std::string, int, int>; // face path, face index, em

struct Cache {
    std::map<MatchKey, std::optional<FaceFile>> matches;
    std::map<std::pair<std::string, int>, std::shared_ptr<FaceHandle>> faces;
    std::map<RealizationKey, std::shared_ptr<const FontRealization>> realizations;
    std::shared_ptr<const FontRealization> system;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

const std::optional<FaceFile>& find_match(const std::string& family, int weight, bool italic) {
    Cache& c = cache();
    MatchKey key{family, weight, italic};
    for (char& ch : std::get<0>(key)) {
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    if (auto it = c.matches.find(key); it != c.matches.end()) {
        return it->second;
    }
    if (c.matches.size() >= kMaxMatches) {
        c.matches.clear();
    }
    return c.matches.emplace(key, match_face(family, weight, italic)).first->second;
}

std::shared_ptr<FaceHandle> find_face(const FaceFile& file) {
    Cache& c = cache();
    auto key = std::make_pair(file.path, file.index);
    if (auto it = c.faces.find(key); it != c.faces.end()) {
        return it->second;
    }
    std::shared_ptr<FaceHandle> face = open_face(file);
    if (face) {
        c.faces.emplace(key, face);
    }
    return face;
}

// Design units to pixels, rounded to nearest; the cell is rounded part by part, so that
// ascent + descent is the cell exactly.
int32_t scaled(int units, int em, int units_per_em) {
    const int64_t product = static_cast<int64_t>(std::max(units, 0)) * em;
    return static_cast<int32_t>((product + units_per_em / 2) / units_per_em);
}

FontMetrics metrics_at(const FaceUnits& units, int em) {
    FontMetrics m;
    m.em = em;
    m.ascent = scaled(units.ascent, em, units.units_per_em);
    m.descent = scaled(units.descent, em, units.units_per_em);
    m.cell_height = m.ascent + m.descent;
    m.internal_leading = m.cell_height - em;
    return m;
}

// A negative height names the em; a positive one the cell, which gets the largest em whose
// cell is no taller.
int em_for_height(const FaceUnits& units, int height) {
    height = std::clamp(height, -kMaxFontHeight, kMaxFontHeight);
    if (height < 0) {
        return -height;
    }
    const int cell = height == 0 ? kDefaultCellHeight : height;
    int em = std::max(1, cell * units.units_per_em / (units.ascent + units.descent));
    while (metrics_at(units, em + 1).cell_height <= cell) {
        ++em;
    }
    while (em > 1 && metrics_at(units, em).cell_height > cell) {
        --em;
    }
    return em;
}

void trim_realizations(Cache& c) {
    if (c.realizations.size() < kMaxRealizations) {
        return;
    }
    std::erase_if(c.realizations, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<const FontRealization> realize(const std::string& family, int weight, bool italic,
                                               int height) {
    const std::optional<FaceFile>& file = find_match(family, weight, italic);
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<FaceHandle> face = find_face(*file);
    if (!face) {
        return nullptr;
    }
    const FaceUnits units = face_units(*face);
    if (units.units_per_em <= 0 || units.ascent + units.descent <= 0) {
        return nullptr;
    }
    const int em = em_for_height(units, height);
    Cache& c = cache();
    const RealizationKey key{file->path, file->index, em};
    if (auto it = c.realizations.find(key); it != c.realizations.end()) {
        return it->second;
    }
    std::shared_ptr<SizedFace> sized = size_face(face, em);
    if (!sized) {
        return nullptr;
    }
    auto made = std::make_shared<const FontRealization>(std::move(sized), metrics_at(units, em),
                                                        file->family, file->style, file->bold,
                                                        file->italic);
    trim_realizations(c);
    c.realizations.emplace(key, made);
    return made;
}

std::string face_name(const LOGFONT& font) {
    const char* name = font.lfFaceName;
    return std::string(name, std::find(name, name + LF_FACESIZE, '\0'));
}

} // namespace

FontRealization::FontRealization(std::shared_ptr<SizedFace> face, FontMetrics metrics,
                                 std::string family, std::string style, bool bold, bool italic)
    : m_face(std::move(face)), m_metrics(metrics), m_family(std::move(family)),
      m_style(std::move(style)), m_bold(bold), m_italic(italic) {}

FontRealization::~FontRealization() = default;

const GlyphBitmap& FontRealization::glyph(unsigned char ch, TextDirection direction) const {
    std::optional<GlyphBitmap>& slot = m_glyphs[static_cast<size_t>(direction)][ch];
    if (!slot) {
        GlyphBitmap rendered;
        if (!render_glyph(*m_face, ansi::to_code_point(ch), direction, rendered)) {
            rendered = GlyphBitmap{};
        }
        slot = std::move(rendered);
    }
    return *slot;
}

std::shared_ptr<const FontRealization> realize_font(const LOGFONT& font) noexcept try {
    const int weight =
        font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(font.lfWeight, 1, 1000);
    return realize(face_name(font), weight, font.lfItalic != 0, font.lfHeight);
} catch (...) {
    return nullptr;
}

std::shared_ptr<const FontRealization> realize_system_font() noexcept try {
    Cache& c = cache();
    if (!c.system) {
        c.system = realize(kSystemFamily, FW_BOLD, false, kDefaultCellHeight);
    }
    return c.system;
} catch (...) {
    return nullptr;
}

size_t cached_realizations() noexcept {
    return cache().realizations.size();
}

} // namespace plat::gdi
