// What the window tells an X11 window manager beyond what Qt says.
#pragma once

class QWidget;

namespace qt {

// The window cannot be resized, so it has no resize handles, no resize function and no
// maximise or minimise button. Qt already gives the same minimum and maximum size, but
// its Motif hints always offer resizing; this writes them again, saying only "move" and
// "close". Call once the native window exists. Does nothing off X11.
void declareFixedSize(QWidget& window);

}  // namespace qt
