// The six images of the game window, built into the program as Qt resources, and their
// variants for screens at twice the resolution.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

// The resource path of a file under ui/images; makes sure the resources are registered,
// which a static library cannot do on its own.
QString imagePath(const char* fileName);

// The bytes of a file under ui/images.
QByteArray imageFile(const char* fileName);

// The window icon with each of its pictures, and the panel picture at its own size. The
// files are read by the game's own decoder (ui/dib_image.h).
QIcon gameWindowIcon();
QPixmap panelPicture();

// The twice-resolution variant of an image ("panel_picture.bmp" has
// "panel_picture@2x.png"), with a device pixel ratio of 2, so that it covers the same
// device-independent size as the original.
QPixmap doubleResolutionImage(const char* fileName);

// Whether a screen of this device pixel ratio shows the twice-resolution images.
bool wantsDoubleResolution(qreal devicePixelRatio);

}  // namespace ui
