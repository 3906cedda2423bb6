// The game's own pictures and pointers, from the program's resources: the window icon,
// the panel picture, the two hands and the two drag icons, each in its twice-resolution
// variant on screens of 144 dpi and more.
#pragma once

#include <windows.h>

#include "play/snapshot.h"

namespace win {

// From one and a half times the standard resolution up, the larger images are nearer the
// screen's own size.
bool wantsDoubleResolution(UINT dpi);

class Images {
public:
    explicit Images(HINSTANCE instance) : instance_(instance) {}
    ~Images();
    Images(const Images&) = delete;
    Images& operator=(const Images&) = delete;

    // Loads what a window at `dpi` shows, where it differs from what is loaded.
    void load(UINT dpi);

    // The pointer of the shape, the system's arrow for the arrow.
    HCURSOR cursor(play::Cursor shape) const;
    HBITMAP panelPicture() const { return panelPicture_; }
    SIZE panelPictureSize() const { return panelPictureSize_; }
    HICON bigIcon() const { return bigIcon_; }
    HICON smallIcon() const { return smallIcon_; }

private:
    void release();

    HINSTANCE instance_;
    UINT dpi_ = 0;
    bool sharp_ = false;
    HCURSOR buttonHand_ = nullptr;
    HCURSOR tileHand_ = nullptr;
    HCURSOR tileDrag_ = nullptr;
    HCURSOR slotDrag_ = nullptr;
    HBITMAP panelPicture_ = nullptr;
    SIZE panelPictureSize_{};
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace win
