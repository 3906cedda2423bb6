// The cursor the X server shows now. Kept apart from the tests because Xlib's macros
// clash with Qt's names.
#pragma once

namespace testing_support {

struct ShownCursor {
    int width = 0, height = 0;  // device pixels
    int hotX = -1, hotY = -1;
};

// `display` is the Xlib Display* of the application's connection.
ShownCursor shownCursor(void* display);

}  // namespace testing_support
