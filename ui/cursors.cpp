/*
 * Builds the game window's pointer shapes from cursor and icon files. At a device pixel ratio that
 * asks for twice-resolution images it loads those and converts the hot spot for the platform.
 * Otherwise it decodes the file's widest picture and reads a .cur hot spot from the file's bytes,
 * which Qt's reader drops. Any image that cannot be loaded falls back to the arrow. Cursors then
 * hands each control its shape: buttons, tiles with their own pointer, and the two drag shapes.
 */
#include "ui/cursors.h"
#include "ui/dib_image.h"
#include "ui/images.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

namespace ui {

namespace {

// The icon directory header: reserved, type and count, two bytes each.
constexpr int IconDirSize = 6;
// The directory's type field: 2 marks a cursor, so an .ico file yields no hot spot.
constexpr int CursorType = 2;

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty data, which decodes to a null image and so to the arrow.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The largest picture of an icon or cursor file.
QPixmap decodeIconImage(const QByteArray& data) {
    QImage best;
    for (const IconImage& picture : decodeIconFile(data)) {
        // Only a strictly wider picture replaces the best one, so among equally wide pictures the
        // first is kept.
        if (picture.image.width() > best.width()) best = picture.image;
    }
    return QPixmap::fromImage(best);
}

}  // namespace

std::optional<QPoint> cursorHotSpot(const QByteArray& file) {
    // The first directory entry starts at offset 6; its bytes 4 to 7 hold the hot spot in a .cur
    // file, so X is read at offset 10 and Y at 12, and at least 14 bytes are needed.
    constexpr int EntryHotSpot = IconDirSize + 4;
    if (file.size() < EntryHotSpot + 4) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (qFromLittleEndian<quint16>(bytes + 2) != CursorType) return std::nullopt;
    return QPoint(qFromLittleEndian<quint16>(bytes + EntryHotSpot),
                  qFromLittleEndian<quint16>(bytes + EntryHotSpot + 2));
}

namespace {

// A cursor from the twice-resolution image of a cursor or icon file, with the hot spot in
// device-independent pixels; nullopt gives the middle.
QCursor sharpCursor(const char* fileName, std::optional<QPoint> hotSpot) {
    const QPixmap image = doubleResolutionImage(fileName);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    // The size is in device-independent pixels, so a 64×64 image at ratio 2 counts as 32×32 and
    // its middle as (16, 16).
    const QSize size = image.deviceIndependentSize().toSize();
    const QPoint spot =
        platformHotSpot(hotSpot.value_or(QPoint(size.width() / 2, size.height() / 2)),
                        image.devicePixelRatio(), QGuiApplication::platformName());
    return QCursor(image, spot.x(), spot.y());
}

QCursor sharpFileCursor(const char* fileName) {
    // A cursor file without a readable hot spot is held at its top left corner, not its middle.
    return sharpCursor(fileName,
                       cursorHotSpot(readAll(imagePath(fileName))).value_or(QPoint(0, 0)));
}

}  // namespace

QPoint platformHotSpot(QPoint hotSpot, qreal imageRatio, QStringView platformName) {
    // On X11 the hot spot is scaled into image pixels: (5, 3) at ratio 2 becomes (10, 6).
    if (platformName == u"xcb") return (QPointF(hotSpot) * imageRatio).toPoint();
    return hotSpot;
}

QCursor loadCursor(const QString& path) {
    const QByteArray data = readAll(path);
    const QPixmap image = decodeIconImage(data);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    const QPoint hotSpot = cursorHotSpot(data).value_or(QPoint(0, 0));
    return QCursor(image, hotSpot.x(), hotSpot.y());
}

QCursor loadIconCursor(const QString& path) {
    const QPixmap image = decodeIconImage(readAll(path));
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(image);  // hot spot in the middle
}

qreal Cursors::imageRatioFor(qreal devicePixelRatio) {
    return wantsDoubleResolution(devicePixelRatio) ? 2 : 1;
}

Cursors::Cursors(qreal devicePixelRatio) : imageRatio(imageRatioFor(devicePixelRatio)) {
    // The twice-resolution images are looked up by file name; the return keeps the plain images
    // from replacing them.
    if (imageRatio == 2) {
        button = sharpFileCursor("button_cursor.cur");
        tile = sharpFileCursor("tile_cursor.cur");
        tileDrag = sharpCursor("tile_drag_icon.ico", std::nullopt);
        slotDrag = sharpCursor("slot_drag_icon.ico", std::nullopt);
        return;
    }
    button = loadCursor(imagePath("button_cursor.cur"));
    tile = loadCursor(imagePath("tile_cursor.cur"));
    tileDrag = loadIconCursor(imagePath("tile_drag_icon.ico"));
    slotDrag = loadIconCursor(imagePath("slot_drag_icon.ico"));
}

const QCursor* Cursors::over(ControlRef control, const game::Control* model) const {
    switch (control.name) {
        case ControlName::Command1:
        case ControlName::Command2:
        case ControlName::Command3:
        case ControlName::Command4:
        case ControlName::Command5:
            return &button;
        case ControlName::Label1:
            // A tile shows its cursor only while its model asks for the game's own pointer.
            if (model && model->MousePointer == game::OwnPointer) return &tile;
            return nullptr;
        default:
            // Slots have no cursor image of their own: the arrow shows whatever their
            // MousePointer says.
            return nullptr;
    }
}

const QCursor& Cursors::dragging(ControlRef control) const {
    // Any control but a Label1 tile drags with the slot shape.
    return control.name == ControlName::Label1 ? tileDrag : slotDrag;
}

}  // namespace ui
