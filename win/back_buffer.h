// The picture of the whole client area that each paint is drawn into first, so that the
// window never shows a frame half drawn.
#pragma once

#include <windows.h>

namespace win {

class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer the given size; true when it was made anew, its picture lost.
    bool fit(HDC screen, SIZE size);
    HDC dc() const { return dc_; }

private:
    void release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    SIZE size_{};
};

}  // namespace win
