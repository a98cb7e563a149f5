// picture/picture_fault.h: why BackgroundDib::Load refused a file: the file itself, then the
// checks of its information header in the order DibHeaderFault makes them.
#pragma once

enum PictureFault {
    kPictureGood = 0,       // loaded (or not yet asked to load)
    kPictureMissing,        // nothing at the path, or nothing that can be reached
    kPictureNotAFile,       // a folder, FIFO, socket or device
    kPictureUnopened,       // a regular file the host would not open (no permission)
    kPictureUnreadable,     // its size could not be learnt
    kPictureTooShort,       // shorter than the file header and an information header
    kPictureTooLarge,       // no memory block of its size
    kPictureHeaderTooSmall, // biSize below the standard 40 bytes
    kPictureHeaderTooBig,   // biSize beyond the largest header the platform draws (124)
    kPictureHeaderTooLong,  // biSize beyond the file
    kPictureNotOnePlane,
    kPictureCompressed,
    kPictureBitCount,       // not 1, 4, 8 or 24 bits per pixel
    kPictureWidth,          // not 1 to 32767
    kPictureHeight,         // not 1 to 32767 (a top-down picture is negative)
    kPictureClrUsedTooWide, // biClrUsed beyond 16 bits
    kPictureTooManyColours, // the palette record would pass 64 KB
    kPictureTableCutShort,
    kPictureBitsCutShort,
};
