// app/picture_report.cpp: ReportPictureFault, ReportNoPicturePath.
#include "app/picture_report.h"

#include <cstdio>

namespace {

const char* DescribeFault(PictureFault fault) {
    switch (fault) {
    case kPictureGood:
        return "loaded";
    case kPictureMissing:
        return "not found";
    case kPictureNotAFile:
        return "not a regular file";
    case kPictureUnopened:
        return "cannot be opened for reading";
    case kPictureUnreadable:
        return "cannot be read";
    case kPictureTooShort:
        return "too short for a bitmap";
    case kPictureTooLarge:
        return "too large to load";
    case kPictureHeaderTooSmall:
        return "not a Windows bitmap (information header shorter than 40 bytes)";
    case kPictureHeaderTooBig:
        return "information header longer than 124 bytes, which no bitmap format defines";
    case kPictureHeaderTooLong:
        return "information header longer than the file";
    case kPictureNotOnePlane:
        return "not a single-plane bitmap";
    case kPictureCompressed:
        return "a compressed bitmap (only uncompressed ones are drawn)";
    case kPictureBitCount:
        return "not a 1-, 4-, 8- or 24-bit bitmap";
    case kPictureWidth:
        return "width not between 1 and 32767";
    case kPictureHeight:
        return "height not between 1 and 32767 (top-down bitmaps are not drawn)";
    case kPictureClrUsedTooWide:
        return "colour count beyond 65535";
    case kPictureTooManyColours:
        return "too many colours for a palette";
    case kPictureTableCutShort:
        return "colour table cut short";
    case kPictureBitsCutShort:
        return "pixel bits cut short";
    }
    return "refused";
}

} // namespace

void ReportPictureFault(const char* path, PictureFault fault) {
    std::fprintf(stderr, "morvane: %s: %s\n", path, DescribeFault(fault));
}

void ReportNoPicturePath() {
    std::fputs("morvane: BKGND.BMP: the program file's path is unknown or too long\n", stderr);
}
