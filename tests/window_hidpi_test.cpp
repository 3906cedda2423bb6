// The window on a screen of twice the resolution (run with QT_SCALE_FACTOR=2, or with
// QT_FONT_DPI=192 or 240 for a 192 or 240 dpi screen): twice the size in device pixels,
// text drawn at the device's resolution, and the pictures and cursors from their
// twice-resolution images.
#include <QApplication>
#include <QHash>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "qt/cursors.h"
#include "qt/display_scale.h"
#include "qt/images.h"
#include "qt/picture_view.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;
Q_DECLARE_METATYPE(testing_support::ControlRef)

namespace {

// Where text has been drawn at the device's resolution its edges fall between any two
// device pixels; a picture drawn at half the resolution and doubled has every aligned
// block of 2 x 2 device pixels in one colour.
int mixedBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                     image.pixel(x + 1, y + 1) != p;
        }
    }
    return mixed;
}

// Neighbouring pixels that step most of the way between the background and the darkest
// ink in one go: a sharp edge. A smooth enlargement spreads each such step over two
// pixels or more.
int sharpSteps(const QImage& image) {
    constexpr double Share = 0.6;
    QHash<int, int> counts;
    int ink = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            ++counts[g];
            ink = std::min(ink, g);
        }
    }
    int background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background)) background = it.key();
    }
    const int step = static_cast<int>(Share * std::abs(background - ink));
    int steps = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            if (x + 1 < image.width()) steps += std::abs(g - qGray(image.pixel(x + 1, y))) >= step;
            if (y + 1 < image.height()) steps += std::abs(g - qGray(image.pixel(x, y + 1))) >= step;
        }
    }
    return steps;
}

}  // namespace

class WindowHiDpiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

    // The inside of a control, as on screen in device pixels and as drawn at one device
    // pixel to a pixel. The margin keeps out the borders, the neighbours' included.
    static constexpr int Margin = 2;
    QImage deviceShot(ControlRef c) {
        QWidget* w = driver->widget(c);
        const QImage shot = driver->window().grab().toImage();
        const int ratio = qRound(shot.devicePixelRatio());
        const QRect area(driver->pointIn(c, {Margin, Margin}) * ratio,
                         (w->size() - 2 * QSize(Margin, Margin)) * ratio);
        return shot.copy(area);
    }
    QImage lowShot(ControlRef c) {
        QWidget* w = driver->widget(c);
        QImage image(w->size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        w->render(&image);
        return image.copy(QRect(QPoint(Margin, Margin), w->size() - 2 * QSize(Margin, Margin)));
    }

private slots:
    void initTestCase() {
        platform = std::make_unique<ScriptedPlatform>();
        driver = std::make_unique<WindowDriver>(*platform);
    }
    void cleanupTestCase() {
        driver.reset();
        platform.reset();
    }

    void windowIsTwiceItsSizeInDevicePixels() {
        auto& w = driver->window();
        QCOMPARE(w.devicePixelRatio(), 2.0);
        const QSize logical = w.dpi() == 120 ? QSize(554, 406) : QSize(443, 325);
        QCOMPARE(w.size(), logical);
        const QImage shot = w.grab().toImage();
        QCOMPARE(shot.size(), 2 * logical);
        QCOMPARE(shot.devicePixelRatio(), 2.0);
    }

    // Against the same control drawn at half the resolution and enlarged, sharply or
    // smoothly: the two enlargements show that the measures tell them apart.
    void textIsDrawnAtTheDeviceResolution_data() {
        QTest::addColumn<ControlRef>("c");
        QTest::newRow("name tile") << nameTile(0);
        QTest::newRow("range caption") << control(ControlName::Label3);
        QTest::newRow("button") << control(ControlName::Command1);
    }
    void textIsDrawnAtTheDeviceResolution() {
        QFETCH(ControlRef, c);
        const QImage sharp = deviceShot(c);
        const QImage low = lowShot(c);
        QCOMPARE(sharp.size(), low.size() * 2);
        const QImage doubled =
            low.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smoothed =
            low.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(mixedBlocks(doubled), 0);
        QVERIFY(sharpSteps(smoothed) < sharpSteps(doubled) / 2);

        QVERIFY2(mixedBlocks(sharp) > 50, "the text was drawn at half the resolution");
        QVERIFY2(sharpSteps(sharp) >= sharpSteps(doubled), "the text's edges are blurred");
    }

    void cursorsComeFromTheTwiceResolutionImages() {
        auto check = [](const QCursor& cursor, QPoint hotSpot) {
            QCOMPARE(cursor.pixmap().size(), QSize(64, 64));
            QCOMPARE(cursor.pixmap().devicePixelRatio(), 2.0);
            QCOMPARE(cursor.hotSpot(), hotSpot);
        };
        const qt::Cursors& cursors = driver->window().cursors();
        QCOMPARE(cursors.imageRatio, 2.0);
        QCOMPARE(cursors.button.pixmap().toImage(),
                 qt::doubleResolutionImage("button_cursor.cur").toImage());
        QCOMPARE(cursors.tileDrag.pixmap().toImage(),
                 qt::doubleResolutionImage("tile_drag_icon.ico").toImage());

        // What the widgets show: the hot spot stays where it is in device-independent
        // pixels, and the drag icons are held at their centre.
        check(driver->widget(control(ControlName::Command1))->cursor(), {5, 0});
        QCOMPARE(driver->form().Label1[0].MousePointer, game::OwnPointer);
        check(driver->widget(nameTile(0))->cursor(), {5, 0});
        for (const ControlRef tile : {nameTile(0), slot(0)}) {
            driver->press(driver->centre(tile));
            QVERIFY(QApplication::overrideCursor());
            check(*QApplication::overrideCursor(), {16, 16});
            driver->release(driver->centre(tile));
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    void hotSpotIsGivenInThePlatformsUnits_data() {
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<qreal>("imageRatio");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("X11, twice") << "xcb" << 2.0 << QPoint(10, 0);
        QTest::newRow("X11, once") << "xcb" << 1.0 << QPoint(5, 0);
        QTest::newRow("Wayland") << "wayland" << 2.0 << QPoint(5, 0);
        QTest::newRow("offscreen") << "offscreen" << 2.0 << QPoint(5, 0);
    }
    void hotSpotIsGivenInThePlatformsUnits() {
        QFETCH(QString, platformName);
        QFETCH(qreal, imageRatio);
        QFETCH(QPoint, expected);
        QCOMPARE(qt::platformHotSpot({5, 0}, imageRatio, platformName), expected);
    }

    void panelPictureComesFromTheTwiceResolutionImage() {
        auto& form = driver->form();
        auto* view = dynamic_cast<qt::PictureView*>(driver->widget(control(ControlName::Image1)));
        QVERIFY(view);
        const QImage image = qt::doubleResolutionImage("panel_picture.bmp").toImage();
        QCOMPARE(image.size(), QSize(70, 70));
        QCOMPARE(view->shownPicture().toImage(), image);
        if (driver->window().dpi() != 120) return;  // scaled to its place: only 120 dpi is 1:1

        // Unscaled at 120 dpi: each of its pixels is one device pixel on the screen.
        form.Image1.Visible = true;
        driver->window().redraw();
        const QImage shot = driver->window().grab().toImage();
        form.Image1.Visible = false;
        driver->window().redraw();
        const QRect area(driver->pointIn(control(ControlName::Image1), {2, 2}) * 2, QSize(70, 70));
        QCOMPARE(shot.copy(area).convertToFormat(QImage::Format_RGB32),
                 image.convertToFormat(QImage::Format_RGB32));
    }
};

int main(int argc, char* argv[]) {
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    WindowHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_hidpi_test.moc"
