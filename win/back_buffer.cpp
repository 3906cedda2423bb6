/*
 * Keeps an off-screen 32-bit top-down DIB section selected into a memory DC. fit rebuilds it only
 * when the requested size changes, and release puts back the DC's original bitmap before freeing
 * both.
 */
#include "win/back_buffer.h"

namespace win {

BackBuffer::~BackBuffer() {
    release();
}

void BackBuffer::release() {
    if (!dc_) return;
    // The original bitmap is reselected first, so the DIB is not deleted while it is still
    // selected into the DC.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
}

bool BackBuffer::fit(HDC screen, SIZE size) {
    // With a live DC of the same size, the existing picture is kept and false is returned.
    if (dc_ && size.cx == size_.cx && size.cy == size_.cy) return false;
    release();
    size_ = size;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    return true;
}

}  // namespace win
