// Decodes the game's own icon, cursor and bitmap files. They are plain device-independent
// bitmaps, and reading them here keeps Qt from loading and probing its image format
// plugins at start-up, which costs more than all the rest of the window's images.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <optional>
#include <vector>

namespace qt {

struct IconImage {
    QImage image;    // ARGB32; pixels under the mask are transparent
    QPoint hotSpot;  // cursor files only; (0, 0) otherwise
};

// Every image of an .ico or .cur file, in file order. Empty if the file is not one, or
// holds an image this reader does not know (compressed or PNG-coded entries).
std::vector<IconImage> decodeIconFile(const QByteArray& file);

// The hot spot of a .cur file's first picture, read from its directory alone; nothing for
// any other file.
std::optional<QPoint> cursorHotSpot(const QByteArray& curFile);

// A .bmp file; a null image if it is not an uncompressed 1, 4, 8, 24 or 32 bit bitmap.
QImage decodeBitmapFile(const QByteArray& file);

}  // namespace qt
