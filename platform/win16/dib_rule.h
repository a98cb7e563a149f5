// platform/win16/dib_rule.h: which bitmap information headers get drawn, the one rule that the
// layer's DIB copies and the program's picture check share. Included where DWORD and BOOL are
// defined: by win16/gdi.h, and on Windows by win32/win16.h after <windows.h>.
#pragma once

// Not a call of the platform's but the layer's rule, for a program's own checks of a header:
// the biSize values the DIB copies draw. That is BITMAPINFOHEADER and the later headers that
// begin with it, up to BITMAPV5HEADER (124 bytes); their fields past the first 40 (bit-field
// masks, colour space, profile) change nothing in an uncompressed copy. No header larger than
// 124 bytes is defined, so what lies between byte 124 and biSize is unknown: refused.
constexpr DWORD kDibHeaderSizeMin = 40;
constexpr DWORD kDibHeaderSizeMax = 124;
constexpr BOOL IsDrawableDibHeaderSize(DWORD biSize) {
    return biSize >= kDibHeaderSizeMin && biSize <= kDibHeaderSizeMax ? TRUE : FALSE;
}
