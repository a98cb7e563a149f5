// picture/background_load.cpp: reading BKGND.BMP into the picture's block.
#include "picture/background_dib.h"

#include "picture/dib_header.h"

namespace {

const UINT kFileHeaderSize = 14;
// The largest read: a piece never crosses a 64 KB segment of the block.
const DWORD kMaxPiece = 32768;

// Straight into the zero-filled block; the counts read are not examined, so bytes a read does
// not deliver stay zero.
void ReadInPieces(HFILE file, BYTE* block, DWORD size) {
    BYTE* piece = block;
    DWORD asked = 0;
    while (asked < size) {
        DWORD count = size - asked;
        if (count > kMaxPiece) {
            count = kMaxPiece;
        }
        _lread(file, piece, static_cast<UINT>(count));
        piece += count;
        asked += count;
    }
}

// _lopen refuses a missing path and one that is no regular file alike; the attributes tell
// them apart.
PictureFault WhyNotOpened(const char* path) {
    DWORD attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return kPictureMissing;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        return kPictureNotAFile;
    }
    return kPictureUnopened;
}

} // namespace

// A header that does not fit its block is refused after the file is closed, and the block is
// freed: the object is then empty, as after any other refusal but a failed lock.
BOOL BackgroundDib::Load(const char* path) {
    Free();
    m_fault = kPictureGood;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        m_fault = WhyNotOpened(path);
        return FALSE;
    }
    // The file header's contents are not looked at: not even the BM mark.
    BYTE fileHeader[kFileHeaderSize];
    if (_lread(file, fileHeader, kFileHeaderSize) != kFileHeaderSize) {
        m_fault = kPictureTooShort;
        _lclose(file);
        return FALSE;
    }
    LONG length = _llseek(file, 0, 2);
    if (length < 0) {
        m_fault = kPictureUnreadable;
        _lclose(file);
        return FALSE;
    }
    DWORD size = static_cast<DWORD>(length) - kFileHeaderSize;
    m_hDib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (m_hDib == 0) {
        m_fault = kPictureTooLarge;
        _lclose(file);
        return FALSE;
    }
    // A block of size 0 cannot be locked; it stays with the object until the next Free.
    if (!Lock()) {
        m_fault = kPictureTooShort;
        _lclose(file);
        return FALSE;
    }
    _llseek(file, kFileHeaderSize, 0);
    ReadInPieces(file, m_lpDib, size);
    _lclose(file);
    m_fault = DibHeaderFault(m_lpDib, size);
    if (m_fault != kPictureGood) {
        Free();
        return FALSE;
    }
    Unlock();
    return TRUE;
}
