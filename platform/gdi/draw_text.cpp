// platform/gdi/draw_text.cpp: DrawText, text laid out in a rectangle.
// Implemented:  [x] DT_WORDBREAK: lines broken between words at the right edge, a word wider
//               than the line alone on its line  [x] line breaks at CR, LF and CR LF
//               [x] DT_SINGLELINE with DT_VCENTER or DT_BOTTOM  [x] DT_LEFT, DT_CENTER, DT_RIGHT
//               [x] clipped to the rectangle unless DT_NOCLIP  [x] count -1  [x] '&' prefixes
//               (removed, "&&" is one '&')  [x] recording  [x] the text, its rectangle and
//               its lines' cells told to the context's text observer
// Left out (reported, no text):  [ ] DT_CALCRECT, DT_EXPANDTABS, DT_TABSTOP,
//               DT_EXTERNALLEADING  [ ] rotated fonts  [ ] the prefix underline
//               [ ] rectangles beyond the 16-bit range (refused)
// Depends on: gdi/text_line.h, gdi/gdi_internal.h (DcRec, record), diag.h
#include "platform/diag.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/text_line.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace plat::gdi;

constexpr UINT kNoPrefix = 0x0800; // DT_NOPREFIX
constexpr UINT kSupported = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK |
                            DT_SINGLELINE | DT_NOCLIP | kNoPrefix;

// '&' marks the next character as a mnemonic and is not shown; "&&" shows one '&'.
std::string without_prefixes(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) {
            break;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

// Greedy: words join the line while the line, without its trailing spaces, fits the width.
// Spaces at a break are dropped; the first line keeps its leading spaces.
void wrap(const DcRec& dc, const FontRealization& font, std::string_view para, int32_t width,
          std::vector<std::string_view>& lines) {
    size_t pos = 0;
    for (;;) {
        size_t line_end = pos;
        while (line_end < para.size()) {
            const size_t word = para.find_first_not_of(' ', line_end);
            if (word == std::string_view::npos) {
                break;
            }
            const size_t word_end = std::min(para.find(' ', word), para.size());
            if (line_end > pos && line_width(dc, font, para.substr(pos, word_end - pos)) > width) {
                break;
            }
            line_end = word_end;
        }
        lines.push_back(para.substr(pos, line_end - pos));
        pos = para.find_first_not_of(' ', line_end);
        if (pos == std::string_view::npos) {
            return;
        }
    }
}

std::vector<std::string_view> split_lines(const DcRec& dc, const FontRealization& font,
                                          std::string_view text, int32_t width, bool wordbreak) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view para = text.substr(start, end - start);
        if (wordbreak) {
            wrap(dc, font, para, width, lines);
        } else {
            lines.push_back(para);
        }
        if (end == text.size()) {
            return lines;
        }
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

bool fits_int16(const RECT& r) {
    return plat::fits_int16(r.left) && plat::fits_int16(r.top) && plat::fits_int16(r.right) &&
           plat::fits_int16(r.bottom);
}

int32_t line_x(plat::Rect box, int32_t width, UINT format) {
    if (format & DT_CENTER) {
        return box.left + (box.width() - width) / 2;
    }
    if (format & DT_RIGHT) {
        return box.right - width;
    }
    return box.left;
}

int32_t first_line_y(plat::Rect box, int32_t cell, UINT format) {
    if (!(format & DT_SINGLELINE)) {
        return box.top;
    }
    if (format & DT_VCENTER) {
        return box.top + (box.height() - cell) / 2;
    }
    if (format & DT_BOTTOM) {
        return box.bottom - cell;
    }
    return box.top;
}

// Checks what the call cannot do; false when it draws nothing.
bool can_draw(UINT format, const LineFont& font) {
    if (format & ~kSupported) {
        plat::unsupported("DrawText: format 0x%X", format & ~kSupported);
        return false;
    }
    if (font.font && font.direction != TextDirection::Right) {
        plat::unsupported("DrawText: a rotated font");
        return false;
    }
    return font.font != nullptr;
}

} // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) noexcept try {
    DcRec* dc = lookup_dc(hdc);
    if (!dc || !rect || !fits_int16(*rect) || (count != 0 && !text)) {
        return 0;
    }
    const int length = count == -1
                           ? static_cast<int>(strnlen(text, static_cast<size_t>(kMaxTextCount) + 1))
                           : count;
    if (length < 0 || length > kMaxTextCount) {
        return 0;
    }
    const std::string_view given(length ? text : "", static_cast<size_t>(length));
    if (recording()) {
        // The rectangle's fields stand in for its pointer.
        record("DrawText",
               {handle_value(hdc), count, rect->left, rect->top, rect->right, rect->bottom,
                static_cast<long long>(format)},
               std::string(given));
    }
    const LineFont font = line_font(*dc);
    if (!can_draw(format, font)) {
        return 0;
    }
    const std::string shown = (format & kNoPrefix) ? std::string(given) : without_prefixes(given);
    const plat::Rect box{rect->left, rect->top, rect->right, rect->bottom};
    const std::vector<std::string_view> lines =
        (format & DT_SINGLELINE)
            ? std::vector<std::string_view>{shown}
            : split_lines(*dc, *font.font, shown, box.width(), (format & DT_WORDBREAK) != 0);
    const int32_t cell = font.font->metrics().cell_height;
    const plat::Rect clip =
        (format & DT_NOCLIP) ? kNoExtraClip : box.offset(dc->origin.x, dc->origin.y);
    int32_t y = first_line_y(box, cell, format);
    plat::Rect ink;
    for (std::string_view line : lines) {
        const int32_t x = line_x(box, line_width(*dc, *font.font, line), format);
        ink = ink.unite(paint_line(*dc, font, {x, y}, line, clip));
        y += cell;
    }
    note_text(*dc, {shown, box, (format & DT_NOCLIP) ? ink : ink.intersect(box)});
    return static_cast<int>(lines.size()) * cell;
} catch (...) {
    return 0;
}
