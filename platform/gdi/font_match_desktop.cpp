// platform/gdi/font_match_desktop.cpp: which face file the desktop gives a family: fontconfig's
// match.
// Implemented:  [x] match by family, weight, slant (scalable faces only)
//               [x] FcFini at exit (no leak reports)
// Left out:  [ ] bitmap faces (fontconfig is asked for scalable ones only)
// Depends on: fontconfig, gdi/font_source.h
#include "platform/gdi/font_source.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace plat::gdi {

namespace {

// Fontconfig keeps its configuration and caches for the whole process; FcFini at exit hands
// them back, so leak checkers see none of it.
class FontconfigSession {
public:
    FontconfigSession() : m_ok(FcInit() == FcTrue) {}
    ~FontconfigSession() {
        if (m_ok) {
            FcFini();
        }
    }
    FontconfigSession(const FontconfigSession&) = delete;
    FontconfigSession& operator=(const FontconfigSession&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

FontconfigSession& fontconfig() {
    static FontconfigSession session;
    return session;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string pattern_string(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

int pattern_int(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

} // namespace

std::optional<FaceFile> match_face(const std::string& family, int weight, bool italic) noexcept
    try {
    if (!fontconfig().ok()) {
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return std::nullopt;
    }
    const char* name = family.empty() ? "sans-serif" : family.c_str();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    FaceFile file;
    file.path = pattern_string(match.get(), FC_FILE);
    if (file.path.empty()) {
        return std::nullopt;
    }
    file.index = pattern_int(match.get(), FC_INDEX, 0);
    file.family = pattern_string(match.get(), FC_FAMILY);
    file.style = pattern_string(match.get(), FC_STYLE);
    file.bold = pattern_int(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
    file.italic = pattern_int(match.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return file;
} catch (...) {
    return std::nullopt;
}

} // namespace plat::gdi
