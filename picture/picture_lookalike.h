// picture/picture_lookalike.h: what a refused picture file is instead of a bitmap, told from its
// first bytes, so that the program can say "a PNG picture, not a BMP" where the information
// header's checks would speak of a header size that nobody chose.
//
// Only for telling the user: Load never looks at these bytes (not even at the BM mark), and a
// file that loads is drawn whatever they are.
#pragma once

#include "platform/win16.h"

enum PictureLookalike {
    kLooksLikeNothingKnown = 0, // a bitmap gone wrong, or a file of a kind not listed here
    kLooksEmpty,                // no byte at all
    kLooksLikePng,
    kLooksLikeJpeg,
    kLooksLikeGif,
    kLooksLikeTiff,
    kLooksLikeWebp,
    kLooksLikeZip, // also what a .docx or an .xlsx is
    kLooksLikeWebPage,
    kLooksLikeText,
};

// The bytes a file needs to show for the kinds above; fewer are looked at when it has fewer.
const UINT kLookalikeBytes = 16;

// The kind of a file whose first count bytes (at most kLookalikeBytes) are start.
PictureLookalike LookalikeOfStart(const BYTE* start, UINT count);
// The kind of the file at path; kLooksLikeNothingKnown when it cannot be read.
PictureLookalike LookalikeOfFile(const char* path);
