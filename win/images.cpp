/*
 * Loads the game's cursors, drag pointers, panel bitmap and window icons from the module's
 * resources for one dpi, and owns every handle it loads. load chooses the plain or twice-size
 * resource of each pair by wantsDoubleResolution, releases the previous set first, and does
 * nothing when the dpi is unchanged. The destructor releases whatever is still held. cursor
 * returns the stored handle for a shape, and falls back to the system's shared arrow when the
 * shape is the arrow or its image failed to load.
 */
#include "win/images.h"

#include "win/dpi.h"
#include "win/resources.h"

namespace win {

namespace {

// The side of a cursor in pixels at the plain size, doubled for the twice-resolution resources.
constexpr int CursorSize = 32;

HCURSOR loadCursor(HINSTANCE instance, int id, int size) {
    return static_cast<HCURSOR>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_CURSOR, size, size, LR_DEFAULTCOLOR));
}

// A drag icon is held at its centre.
HCURSOR cursorFromIcon(HINSTANCE instance, int id, int size) {
    auto* icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    // On failure the caller stores nullptr, and cursor() then gives the arrow for that shape.
    if (!icon) return nullptr;
    ICONINFO info{};
    HCURSOR cursor = nullptr;
    if (GetIconInfo(icon, &info)) {
        // With fIcon FALSE, CreateIconIndirect builds a cursor that honours the hotspot: a
        // 64-pixel image is held at (32, 32).
        info.fIcon = FALSE;
        info.xHotspot = static_cast<DWORD>(size / 2);
        info.yHotspot = static_cast<DWORD>(size / 2);
        cursor = CreateIconIndirect(&info);
        // GetIconInfo hands its bitmap copies to the caller, so both are deleted whether or not
        // the cursor was made.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    // The icon is only the source of the bitmaps and is not kept.
    DestroyIcon(icon);
    return cursor;
}

HICON loadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(NUBERIKA_WINDOW_ICON),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

bool wantsDoubleResolution(UINT dpi) {
    // The integer form of dpi ≥ 1.5 × DefaultDpi, which avoids fractions: twice 144 reaches three
    // times 96, but twice 120 does not.
    return dpi * 2 >= DefaultDpi * 3;
}

Images::~Images() {
    release();
}

void Images::release() {
    // Each handle is nulled after it is destroyed, so a later load and the destructor can call
    // release again without freeing twice.
    for (HCURSOR* cursor : {&buttonHand_, &tileHand_, &tileDrag_, &slotDrag_}) {
        if (*cursor) DestroyCursor(*cursor);
        *cursor = nullptr;
    }
    for (HICON* icon : {&bigIcon_, &smallIcon_}) {
        if (*icon) DestroyIcon(*icon);
        *icon = nullptr;
    }
    if (panelPicture_) DeleteObject(panelPicture_);
    panelPicture_ = nullptr;
}

void Images::load(UINT dpi) {
    // dpi_ starts at 0, so the first real load always proceeds.
    if (dpi == dpi_) return;
    release();
    dpi_ = dpi;
    sharp_ = wantsDoubleResolution(dpi);
    const int cursorSize = sharp_ ? 2 * CursorSize : CursorSize;
    buttonHand_ = loadCursor(instance_, sharp_ ? NUBERIKA_BUTTON_CURSOR_2X : NUBERIKA_BUTTON_CURSOR,
                             cursorSize);
    tileHand_ =
        loadCursor(instance_, sharp_ ? NUBERIKA_TILE_CURSOR_2X : NUBERIKA_TILE_CURSOR, cursorSize);
    tileDrag_ = cursorFromIcon(
        instance_, sharp_ ? NUBERIKA_TILE_DRAG_ICON_2X : NUBERIKA_TILE_DRAG_ICON, cursorSize);
    slotDrag_ = cursorFromIcon(
        instance_, sharp_ ? NUBERIKA_SLOT_DRAG_ICON_2X : NUBERIKA_SLOT_DRAG_ICON, cursorSize);
    // Width and height 0 load the bitmap at its own size as a DIB section; that size is read back
    // just below.
    panelPicture_ = static_cast<HBITMAP>(LoadImageW(
        instance_, MAKEINTRESOURCEW(sharp_ ? NUBERIKA_PANEL_PICTURE_2X : NUBERIKA_PANEL_PICTURE),
        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP picture{};
    if (panelPicture_ && GetObjectW(panelPicture_, sizeof picture, &picture))
        panelPictureSize_ = {picture.bmWidth, picture.bmHeight};
    // The icons follow the system metrics at this dpi, not the sharp flag.
    bigIcon_ = loadIcon(instance_, systemMetric(SM_CXICON, dpi));
    smallIcon_ = loadIcon(instance_, systemMetric(SM_CXSMICON, dpi));
}

HCURSOR Images::cursor(play::Cursor shape) const {
    HCURSOR own = nullptr;
    switch (shape) {
        case play::Cursor::ButtonHand:
            own = buttonHand_;
            break;
        case play::Cursor::TileHand:
            own = tileHand_;
            break;
        case play::Cursor::TileDrag:
            own = tileDrag_;
            break;
        case play::Cursor::SlotDrag:
            own = slotDrag_;
            break;
        case play::Cursor::Arrow:
            break;
    }
    // The system arrow is a shared cursor, so release never destroys it.
    return own ? own : LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace win
