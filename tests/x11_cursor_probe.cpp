/*
 * Asks the X server, through XFixes, for the cursor image it shows now and keeps only its size and
 * hot spot.
 */
#include "x11_cursor_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace testing_support {

ShownCursor shownCursor(void* display) {
    // Without a display, or when XFixes returns no image, the zero size and the -1 hot spot are
    // returned.
    if (!display) return {};
    XFixesCursorImage* image = XFixesGetCursorImage(static_cast<Display*>(display));
    if (!image) return {};
    const ShownCursor shown{image->width, image->height, image->xhot, image->yhot};
    XFree(image);
    return shown;
}

}  // namespace testing_support
