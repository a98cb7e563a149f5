// app/picture_report.cpp: ReportPictureFault, ReportNoPicturePath.
#include "app/picture_report.h"

#include "picture/picture_lookalike.h"
#include "platform/win16.h"

#include <cctype>
#include <cstdio>

namespace {

const char kCaption[] = "Morvane";
// The path (259 characters at most), the reason and the words around them.
const int kBoxTextSize = 768;

// Each text has to read well twice: after "PATH: " on stderr and as a sentence of its own in the
// box. Hence no capital at the start and no full stop at the end; ReportPictureFault adds both for
// the box.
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
    // Reached only by a value without a case above. With no default label, a compiler that checks
    // enum switches can point out a fault added without its text.
    return "refused";
}

// NULL for a file that is none of the kinds people mistake for a bitmap.
const char* DescribeLookalike(PictureLookalike kind) {
    switch (kind) {
    case kLooksLikeNothingKnown:
        return NULL;
    case kLooksEmpty:
        return "empty (0 bytes)";
    case kLooksLikePng:
        return "a PNG picture, not a BMP";
    case kLooksLikeJpeg:
        return "a JPEG picture, not a BMP";
    case kLooksLikeGif:
        return "a GIF picture, not a BMP";
    case kLooksLikeTiff:
        return "a TIFF picture, not a BMP";
    case kLooksLikeWebp:
        return "a WebP picture, not a BMP";
    case kLooksLikeZip:
        return "a zip archive, not a BMP (unpack the zip first)";
    case kLooksLikeWebPage:
        return "a web page, not a BMP (the download did not succeed)";
    case kLooksLikeText:
        return "a text file, not a BMP";
    }
    return NULL;
}

// The faults before kPictureTooShort are the file system's; from there on the file was read.
const char* DescribeRefusal(const char* path, PictureFault fault) {
    // Depends on the order of the enumerators: a new file system fault belongs before
    // kPictureTooShort, or the file would be examined for its kind too. A recognised kind wins
    // over the fault, so a PNG refused for its header size is reported as a PNG.
    if (fault >= kPictureTooShort) {
        const char* lookalike = DescribeLookalike(LookalikeOfFile(path));
        if (lookalike != NULL) {
            return lookalike;
        }
    }
    return DescribeFault(fault);
}

// Nobody reads the stderr of a program started from a menu or from Explorer: the box is what
// the user sees of the reason.
void ShowReason(const char* text) {
    // No owner window: WinMain reports before it creates the main window. The call returns once
    // the user has dismissed the box, and only then does the program go on to end.
    MessageBox(NULL, text, kCaption, MB_OK | MB_ICONSTOP);
}

} // namespace

// The stderr line is written first, so it is out while the box still waits for the user.
void ReportPictureFault(const char* path, PictureFault fault) {
    const char* reason = DescribeRefusal(path, fault);
    std::fprintf(stderr, "morvane: %s: %s\n", path, reason);
    char text[kBoxTextSize];
    // snprintf returns the length the whole text needs, even when it had to cut it. For
    // "C:\A\BKGND.BMP" that is 43 + 14 + 1 = 58, the index where the reason will begin.
    const int start =
        std::snprintf(text, sizeof text, "Morvane cannot start without its picture:\n\n%s\n", path);
    // A path that fills the buffer leaves no room for the reason: the box then shows the cut text
    // alone, while stderr has both in full.
    if (start > 0 && start < kBoxTextSize) {
        // The reason as a sentence of its own.
        std::snprintf(text + start, sizeof text - start,
                      "%s.\n\nKeep BKGND.BMP as it came, beside the program.", reason);
        // Turns "not found" into "Not found" in the box only. The cast matters because toupper is
        // undefined for negative char values other than EOF.
        text[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[start])));
    }
    ShowReason(text);
}

void ReportNoPicturePath() {
    std::fputs("morvane: BKGND.BMP: the program file's path is unknown or too long\n", stderr);
    ShowReason("Morvane cannot start: it cannot find its picture, BKGND.BMP, because the path of "
               "its program file is unknown or longer than 259 characters.\n\nMove the "
               "program's folder to a shorter path.");
}
