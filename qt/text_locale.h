// The character set the window's text goes out in.
#pragma once

namespace qt {

// Call once the application object exists. A shell with no locale set (Debian's default)
// leaves the C library in plain ASCII, and the X11 title property that older window
// managers and tools read (WM_NAME) then carries the UTF-8 bytes of "ヌベリカ" as Latin-1.
// Only the character type is switched to UTF-8; messages, dates and numbers keep the
// locale the user chose.
void useUtf8Text();

}  // namespace qt
