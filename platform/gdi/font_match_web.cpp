// platform/gdi/font_match_web.cpp: which face file the page gives a family: a fixed table of
// the faces that the desktop's fontconfig resolves for the program, embedded in the page.
// Implemented:  [x] every family as the desktop's "Arial": Liberation Sans, its metric twin,
//                   cut to the 8-bit set and so renamed Morvane Sans (web/CMakeLists.txt)
//               [x] the weight as fontconfig weighs it: regular up to 550, bold above
// Left out:  [ ] other families and italic faces (the program asks for none; an italic request
//               gets the upright face, as a desktop without italics would give it)
// Depends on: gdi/font_source.h, MORVANE_WEB_FONT_DIR (cmake/Web.cmake embeds the files there)
#include "platform/gdi/font_source.h"

namespace plat::gdi {

namespace {

struct TableFace {
    const char* path;
    const char* style;
    bool bold;
};

constexpr TableFace kRegular{MORVANE_WEB_FONT_DIR "/MorvaneSans-Regular.ttf", "Regular", false};
constexpr TableFace kBold{MORVANE_WEB_FONT_DIR "/MorvaneSans-Bold.ttf", "Bold", true};

// Fontconfig takes the face of the nearest weight: on its scale a LOGFONT weight of 550 lies
// halfway between regular (400) and bold (700).
constexpr int kLastRegularWeight = 550;

} // namespace

std::optional<FaceFile> match_face(const std::string& /*family*/, int weight,
                                   bool /*italic*/) noexcept try {
    const TableFace& face = weight > kLastRegularWeight ? kBold : kRegular;
    FaceFile file;
    file.path = face.path;
    file.family = "Morvane Sans";
    file.style = face.style;
    file.bold = face.bold;
    return file;
} catch (...) {
    return std::nullopt;
}

} // namespace plat::gdi
