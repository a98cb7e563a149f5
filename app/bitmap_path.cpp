// app/bitmap_path.cpp: MakeBitmapPath.
#include "app/bitmap_path.h"

#include <cstddef>
#include <cstring>

namespace {
const char kBitmapName[] = "BKGND.BMP";
}

BOOL MakeBitmapPath(char* path, int size) {
    char* backslash = std::strrchr(path, '\\');
    char* slash = std::strrchr(path, '/');
    char* cut = backslash > slash ? backslash : slash;
    if (cut == nullptr) {
        return FALSE;
    }
    const size_t kept = static_cast<size_t>(cut - path) + 1; // the separator stays
    // sizeof counts the terminating zero, so the name takes 10 bytes. For "C:\A\M.EXE" the cut is
    // at index 4 and kept is 5: a size of 15 is accepted, 14 refused.
    if (kept + sizeof kBitmapName > static_cast<size_t>(size)) {
        return FALSE;
    }
    std::memcpy(cut + 1, kBitmapName, sizeof kBitmapName);
    return TRUE;
}
