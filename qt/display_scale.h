// How the window follows the desktop's scale.
#pragma once

namespace qt {

// Call before the application object exists. Qt would turn 120 dpi into 96 dpi scaled by
// 1.25, which blurs one-pixel lines and puts the layout's 12-twip steps between pixels.
// Rounding the scale down keeps whole device pixels and leaves the rest to the logical
// dpi, so at 120 dpi the window is laid out at 12 twips a pixel.
void keepWholeDevicePixels();

}  // namespace qt
