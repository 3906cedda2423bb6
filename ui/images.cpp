/*
 * Reads the game window's images from the Qt resources built into the program. Every path is
 * formed under ":/images/", and the first request for a path registers the resources. The icon and
 * the panel picture are decoded from their raw bytes, while the "@2x" variants are loaded as PNG
 * files straight into a QPixmap.
 */
#include "ui/images.h"

#include <QFile>

#include "ui/dib_image.h"

// Q_INIT_RESOURCE only works outside a namespace.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace ui {

QString imagePath(const char* fileName) {
    // The static's initializer runs registerImages exactly once, on the first call from any
    // caller.
    static const bool registered = (registerImages(), true);
    (void)registered;
    return QStringLiteral(":/images/") + QLatin1String(fileName);
}

QByteArray imageFile(const char* fileName) {
    QFile file(imagePath(fileName));
    // A file that cannot be opened yields an empty array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon gameWindowIcon() {
    QIcon icon;
    for (const IconImage& picture : decodeIconFile(imageFile("window_icon.ico")))
        icon.addPixmap(QPixmap::fromImage(picture.image));
    return icon;
}

QPixmap panelPicture() {
    return QPixmap::fromImage(decodeBitmapFile(imageFile("panel_picture.bmp")));
}

QPixmap doubleResolutionImage(const char* fileName) {
    QString path = imagePath(fileName);
    // Cuts at the last dot, so ":/images/panel_picture.bmp" becomes ":/images/panel_picture"
    // before "@2x.png" is appended.
    path.truncate(path.lastIndexOf(QLatin1Char('.')));
    QPixmap image(path + QStringLiteral("@2x.png"));
    image.setDevicePixelRatio(2);
    return image;
}

// From a ratio of 1.5 up the larger images are nearer the screen's own size.
bool wantsDoubleResolution(qreal devicePixelRatio) {
    return devicePixelRatio >= 1.5;
}

}  // namespace ui
