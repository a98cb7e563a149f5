// platform/backend/ansi.h: the interface's 8-bit character set (Windows-1252) and UTF-8.
//
// The host's text (typed text, the clipboard) is UTF-8; the layer's is one byte a character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ansi {

// The byte for a Unicode code point, none when the set lacks it (0x81, 0x8D, 0x8F, 0x90 and
// 0x9D are unassigned, so nothing maps to them).
std::optional<uint8_t> from_code_point(uint32_t code_point);
uint32_t to_code_point(uint8_t ch);

// Characters the set lacks, and bytes that are not UTF-8, are dropped.
std::string from_utf8(std::string_view utf8);
std::string to_utf8(std::string_view ansi);

} // namespace plat::ansi
