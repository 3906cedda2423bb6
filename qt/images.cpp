#include "qt/images.h"

#include <QFile>
#include <QGuiApplication>

#include "qt/dib_image.h"

// Q_INIT_RESOURCE only works outside a namespace.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace qt {

namespace {

// The largest picture of an icon or cursor file, with its hot spot.
std::optional<IconImage> largestPicture(const QByteArray& file) {
    std::optional<IconImage> best;
    for (IconImage& picture : decodeIconFile(file)) {
        if (!best || picture.image.width() > best->image.width()) best = std::move(picture);
    }
    return best;
}

bool isCursorFile(const char* fileName) {
    return QLatin1String(fileName).endsWith(QLatin1String(".cur"));
}

// The bytes of a file; empty if it cannot be read.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString imagePath(const char* fileName) {
    static const bool registered = (registerImages(), true);
    (void)registered;
    return QStringLiteral(":/images/") + QLatin1String(fileName);
}

QByteArray imageFile(const char* fileName) {
    return readFile(imagePath(fileName));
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
    path.truncate(path.lastIndexOf(QLatin1Char('.')));
    QPixmap image(path + QStringLiteral("@2x.png"));
    image.setDevicePixelRatio(2);
    return image;
}

// From a ratio of 1.5 up the larger images are nearer the screen's own size.
bool wantsDoubleResolution(qreal devicePixelRatio) {
    return devicePixelRatio >= 1.5;
}

QPoint platformHotSpot(QPoint hotSpot, qreal imageRatio, QStringView platformName) {
    if (platformName == u"xcb") return (QPointF(hotSpot) * imageRatio).toPoint();
    return hotSpot;
}

QCursor fileCursor(const char* fileName, bool sharp) {
    const std::optional<IconImage> picture = largestPicture(imageFile(fileName));
    if (!picture) return QCursor(Qt::ArrowCursor);
    const QSize size = picture->image.size();
    // Drag icons are held at their centre; cursors at the spot their file names.
    const QPoint spot =
        isCursorFile(fileName) ? picture->hotSpot : QPoint(size.width() / 2, size.height() / 2);
    if (!sharp) return QCursor(QPixmap::fromImage(picture->image), spot.x(), spot.y());
    const QPixmap image = doubleResolutionImage(fileName);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    const QPoint hotSpot =
        platformHotSpot(spot, image.devicePixelRatio(), QGuiApplication::platformName());
    return QCursor(image, hotSpot.x(), hotSpot.y());
}

}  // namespace qt
