// The game window's images, built into the program as Qt resources: the window icon, the
// panel picture, and the cursors and drag icons, each with its variant for screens at
// twice the resolution. Everything here is read through the game's own decoder of icon,
// cursor and bitmap files (qt/dib_image.h).
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringView>

namespace qt {

// The resource path of a file under images/; makes sure the resources are registered,
// which a static library cannot do on its own.
QString imagePath(const char* fileName);

// The bytes of a file under images/; empty if it cannot be read.
QByteArray imageFile(const char* fileName);

// The window icon with each of its pictures, and the panel picture at its own size.
QIcon gameWindowIcon();
QPixmap panelPicture();

// The twice-resolution variant of an image ("panel_picture.bmp" has
// "panel_picture@2x.png"), with a device pixel ratio of 2, so that it covers the same
// device-independent size as the original.
QPixmap doubleResolutionImage(const char* fileName);

// Whether a screen of this device pixel ratio shows the twice-resolution images.
bool wantsDoubleResolution(qreal devicePixelRatio);

// The hot spot to hand QCursor for an image of the given device pixel ratio on the named
// platform, from the hot spot in device-independent pixels. Qt's X11 plugin (6.4, as
// measured under Xvfb) passes QCursor::hotSpot() on to the X server as it stands, so there
// it is given in the image's own pixels; elsewhere it stays in device-independent pixels.
QPoint platformHotSpot(QPoint hotSpot, qreal imageRatio, QStringView platformName);

// A cursor from a .cur file under images/, with the file's hot spot, or from an .ico
// file, held at its centre; from the twice-resolution image with `sharp`. The arrow if the
// file cannot be read.
QCursor fileCursor(const char* fileName, bool sharp);

}  // namespace qt
