// app/bitmap_path.h: where the background picture lies: beside the program file.
#pragma once

#include "platform/win16.h"

// Replaces everything from the last path separator of `path` (a backslash, or the host's "/")
// on with that separator and "BKGND.BMP". FALSE, with `path` unchanged, when the path has no
// separator or the result would not fit `size` bytes with its terminating zero.
BOOL MakeBitmapPath(char* path, int size);
