// platform/backend/ansi.cpp: Windows-1252 to and from UTF-8.
// Implemented:  [x] the whole set, 0x80..0x9F included  [x] malformed UTF-8 skipped
// Left out:  [ ] other code pages
// Depends on: backend/ansi.h
#include "platform/backend/ansi.h"

namespace plat::ansi {

namespace {

// 0x80..0x9F; 0 where the byte is unassigned.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point starting at text[i], advancing i; none for a malformed sequence.
std::optional<uint32_t> next_code_point(std::string_view text, size_t& i) {
    uint8_t lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) {
        return std::nullopt;
    }
    uint32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (static_cast<uint8_t>(text[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

std::optional<uint8_t> from_code_point(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<uint8_t>(cp);
    }
    for (int k = 0; k < 32; ++k) {
        if (kHighControls[k] != 0 && kHighControls[k] == cp) {
            return static_cast<uint8_t>(0x80 + k);
        }
    }
    return std::nullopt;
}

uint32_t to_code_point(uint8_t ch) {
    if (ch >= 0x80 && ch < 0xA0) {
        // An unassigned byte stands for itself, as the C1 control of that number.
        return kHighControls[ch - 0x80] != 0 ? kHighControls[ch - 0x80] : ch;
    }
    return ch;
}

std::string from_utf8(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        if (std::optional<uint32_t> cp = next_code_point(utf8, i)) {
            if (std::optional<uint8_t> ch = from_code_point(*cp)) {
                out += static_cast<char>(*ch);
            }
        }
    }
    return out;
}

std::string to_utf8(std::string_view ansi) {
    std::string out;
    for (char c : ansi) {
        append_utf8(out, to_code_point(static_cast<uint8_t>(c)));
    }
    return out;
}

} // namespace plat::ansi
