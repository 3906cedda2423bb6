// The game's own reader of its icon, cursor and bitmap files against Qt's image plugins.
#include <QFile>
#include <QImageReader>
#include <QtTest>

#include "qt/dib_image.h"
#include "qt/images.h"

namespace {

// An unreadable resource yields an empty array, which the decoders then reject like any truncated
// file.
QByteArray resource(const char* name) {
    QFile file(qt::imagePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt's reader shows colours under a transparent pixel differently; compare what is seen.
QImage visible(const QImage& image) {
    // Both images go to ARGB32 so pixels compare in one format; every fully transparent pixel
    // becomes 0, whatever colour lay under it.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(out.pixel(x, y)) == 0) out.setPixel(x, y, 0);
        }
    }
    return out;
}

std::vector<QImage> qtImages(const QByteArray& data, const char* format) {
    QByteArray copy = data;
    // Byte 2 is the file type, 2 for a cursor and 1 for an icon; relabelling the copy lets Qt's
    // ico reader take the cursor as an icon.
    if (copy.size() > 2 && copy[2] == 2) copy[2] = 1;  // Qt reads a cursor as an icon
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    std::vector<QImage> images;
    // The do-while reads the first image even from a one-image file; jumpToNextImage fails after
    // the last, so each image is read once.
    do {
        images.push_back(visible(reader.read()));
    } while (reader.jumpToNextImage());
    return images;
}

}  // namespace

class DibImageTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the file, how many images it holds, the hot spot (null for icons), and
    // whether its first image has any fully transparent pixel.
    void iconsAndCursorsDecodeAsQtDoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::addColumn<bool>("seeThrough");
        QTest::newRow("window icon") << "window_icon.ico" << 2 << QPoint() << false;
        QTest::newRow("tile drag icon") << "tile_drag_icon.ico" << 2 << QPoint() << true;
        QTest::newRow("slot drag icon") << "slot_drag_icon.ico" << 2 << QPoint() << true;
        QTest::newRow("button cursor") << "button_cursor.cur" << 1 << QPoint(5, 0) << true;
        QTest::newRow("tile cursor") << "tile_cursor.cur" << 1 << QPoint(5, 0) << true;
    }
    void iconsAndCursorsDecodeAsQtDoes() {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QPoint, hotSpot);
        QFETCH(bool, seeThrough);
        const QByteArray data = resource(name.toLatin1().constData());
        const std::vector<qt::IconImage> ours = qt::decodeIconFile(data);
        const std::vector<QImage> theirs = qtImages(data, "ico");
        // Qt's count must equal ours, and ours the expected count, before the images are paired by
        // index.
        QCOMPARE(static_cast<int>(ours.size()), count);
        QCOMPARE(theirs.size(), ours.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            QCOMPARE(ours[i].hotSpot, hotSpot);
            QCOMPARE(visible(ours[i].image), theirs[i]);
        }
        // Only the first image is checked for see-through pixels: the window icon has none, the
        // drag icons and cursors do.
        int clear = 0;
        for (int y = 0; y < ours[0].image.height(); ++y) {
            for (int x = 0; x < ours[0].image.width(); ++x)
                clear += qAlpha(ours[0].image.pixel(x, y)) == 0;
        }
        QCOMPARE(clear > 0, seeThrough);
    }

    void panelPictureDecodesAsQtDoes() {
        const QByteArray data = resource("panel_picture.bmp");
        const QImage ours = qt::decodeBitmapFile(data);
        QCOMPARE(ours.size(), QSize(35, 35));
        QCOMPARE(visible(ours), qtImages(data, "bmp").front());
    }

    // A damaged file gives nothing rather than reading past its end.
    void truncatedOrForeignFilesDecodeToNothing() {
        // Every strict prefix, from 0 bytes to one short of the whole file, must decode to
        // nothing.
        for (const char* name : {"window_icon.ico", "button_cursor.cur", "tile_drag_icon.ico"}) {
            const QByteArray data = resource(name);
            for (qsizetype size = 0; size < data.size(); ++size)
                QVERIFY2(qt::decodeIconFile(data.left(size)).empty(), name);
        }
        const QByteArray bitmap = resource("panel_picture.bmp");
        for (qsizetype size = 0; size < bitmap.size(); ++size)
            QVERIFY(qt::decodeBitmapFile(bitmap.left(size)).isNull());
        // Each decoder also rejects the other's format whole.
        QVERIFY(qt::decodeIconFile(bitmap).empty());
        QVERIFY(qt::decodeBitmapFile(resource("window_icon.ico")).isNull());
    }
};

// Decoding needs no window, so the test runs without a GUI.
QTEST_GUILESS_MAIN(DibImageTest)
#include "dib_image_test.moc"
