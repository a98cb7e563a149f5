// picture/picture_lookalike.cpp: LookalikeOfStart, LookalikeOfFile.
#include "picture/picture_lookalike.h"

#include <cstring>

namespace {

struct Signature {
    PictureLookalike kind;
    UINT offset;
    const char* bytes;
    UINT length;
};

// Each kind's own mark, as its format defines it.
const Signature kSignatures[] = {
    {kLooksLikePng, 0, "\x89PNG\r\n\x1a\n", 8},
    {kLooksLikeJpeg, 0, "\xff\xd8\xff", 3},
    {kLooksLikeGif, 0, "GIF87a", 6},
    {kLooksLikeGif, 0, "GIF89a", 6},
    {kLooksLikeTiff, 0, "II*\0", 4},
    {kLooksLikeTiff, 0, "MM\0*", 4},
    {kLooksLikeWebp, 8, "WEBP", 4}, // behind "RIFF" and the chunk's size
    {kLooksLikeZip, 0, "PK\x03\x04", 4},
};

BOOL HasSignature(const BYTE* start, UINT count, const Signature& s) {
    return s.offset + s.length <= count && std::memcmp(start + s.offset, s.bytes, s.length) == 0;
}

// Tabs, line ends and printable ASCII.
BOOL IsAsciiText(BYTE b) {
    return b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7f);
}

// The continuation bytes a UTF-8 lead byte asks for; -1 for a byte that leads nothing.
int ContinuationsOf(BYTE lead) {
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 1;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 2;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 3;
    }
    return -1;
}

// Text in ASCII or UTF-8; the last character may be cut by the end of the bytes looked at.
BOOL IsText(const BYTE* start, UINT count) {
    UINT i = 0;
    while (i < count) {
        if (IsAsciiText(start[i])) {
            ++i;
            continue;
        }
        const int continuations = ContinuationsOf(start[i]);
        if (continuations < 0) {
            return FALSE;
        }
        ++i;
        for (int k = 0; k < continuations && i < count; ++k, ++i) {
            if ((start[i] & 0xc0) != 0x80) {
                return FALSE;
            }
        }
    }
    return TRUE;
}

// What a browser saves in place of a download it could not make: an HTML page, perhaps behind
// blanks and a byte-order mark.
BOOL IsWebPage(const BYTE* start, UINT count) {
    UINT i = 0;
    if (count >= 3 && std::memcmp(start, "\xef\xbb\xbf", 3) == 0) {
        i = 3;
    }
    while (i < count &&
           (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n')) {
        ++i;
    }
    if (i >= count || start[i] != '<') {
        return FALSE;
    }
    char word[6] = "";
    UINT n = 0;
    for (UINT j = i + 1; j < count && n < 5; ++j) {
        char c = static_cast<char>(start[j]);
        word[n++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    word[n] = '\0';
    return std::strncmp(word, "!doct", 5) == 0 || std::strncmp(word, "html", 4) == 0;
}

} // namespace

PictureLookalike LookalikeOfStart(const BYTE* start, UINT count) {
    if (count == 0) {
        return kLooksEmpty;
    }
    for (const Signature& s : kSignatures) {
        if (HasSignature(start, count, s) &&
            (s.kind != kLooksLikeWebp || std::memcmp(start, "RIFF", 4) == 0)) {
            return s.kind;
        }
    }
    if (IsWebPage(start, count)) {
        return kLooksLikeWebPage;
    }
    // A bitmap's header always holds bytes below 0x20: its sizes' high bytes, its zero fields.
    return IsText(start, count) ? kLooksLikeText : kLooksLikeNothingKnown;
}

PictureLookalike LookalikeOfFile(const char* path) {
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        return kLooksLikeNothingKnown;
    }
    BYTE start[kLookalikeBytes];
    UINT count = _lread(file, start, kLookalikeBytes);
    _lclose(file);
    if (count == static_cast<UINT>(-1)) {
        return kLooksLikeNothingKnown;
    }
    return LookalikeOfStart(start, count);
}
