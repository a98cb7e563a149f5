// picture/background_dib.cpp: the picture object's life and its lock protocol.
#include "picture/background_dib.h"

#include "picture/dib_header.h"

BackgroundDib g_background;

BackgroundDib::BackgroundDib() : m_hDib(0), m_lpDib(NULL) {}

BackgroundDib::~BackgroundDib() {
    Free();
}

BOOL BackgroundDib::Lock() {
    if (m_hDib == 0) {
        return FALSE;
    }
    // A second GlobalLock would raise the block's lock count to two, and the one GlobalUnlock in
    // Unlock would leave it locked.
    if (m_lpDib != NULL) {
        return TRUE;
    }
    m_lpDib = static_cast<BYTE*>(GlobalLock(m_hDib));
    return m_lpDib != NULL ? TRUE : FALSE;
}

BOOL BackgroundDib::Unlock() {
    if (m_lpDib == NULL) {
        return TRUE;
    }
    m_lpDib = NULL;
    if (m_hDib == 0) {
        return FALSE;
    }
    // GlobalUnlock returns zero once the lock count has dropped to zero, hence the inverted test.
    return GlobalUnlock(m_hDib) == 0 ? TRUE : FALSE;
}

BOOL BackgroundDib::Free() {
    if (m_hDib == 0) {
        return FALSE;
    }
    // Must come while m_hDib is still set: Unlock passes it to GlobalUnlock and clears m_lpDib.
    Unlock();
    GlobalFree(m_hDib);
    m_hDib = 0;
    return TRUE;
}

int BackgroundDib::ColorCount() {
    if (m_lpDib == NULL) {
        return 0;
    }
    return DibColorCount(m_lpDib);
}
