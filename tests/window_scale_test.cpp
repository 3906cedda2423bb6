// The window on a 120 dpi desktop (run with QT_FONT_DPI=120): laid out at 12 twips a
// pixel on whole device pixels, with two-line names still whole inside their tiles.
#include <QApplication>
#include <QTest>
#include <memory>

#include "qt/display_scale.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;
// Registering ControlRef as a metatype is what lets it be a QTest data column, so addColumn and
// QFETCH can carry it between the _data function and its test.
Q_DECLARE_METATYPE(testing_support::ControlRef)

class WindowScaleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

private slots:
    void initTestCase() {
        platform = std::make_unique<ScriptedPlatform>();
        // The driver is given the platform by reference, so the platform must be built first and
        // must outlive it.
        driver = std::make_unique<WindowDriver>(*platform);
    }
    void cleanupTestCase() {
        // The driver is reset before the platform because it still refers to it.
        driver.reset();
        platform.reset();
    }

    void windowIsLaidOutAtTwelveTwipsAPixel() {
        // At 120 dpi, 1440 twips an inch over 120 pixels gives the 12 twips a pixel, and a ratio
        // of 1.0 keeps logical and device pixels equal.
        QCOMPARE(driver->window().dpi(), 120.0);
        QCOMPARE(driver->window().devicePixelRatio(), 1.0);
        QCOMPARE(driver->window().size(), QSize(554, 406));
    }

    void controlsSitOnWholePixels_data() {
        QTest::addColumn<ControlRef>("c");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("Label1(0)") << nameTile(0) << QRect(30, 80, 121, 41);
        QTest::newRow("Label1(5)") << nameTile(5) << QRect(150, 80, 121, 41);
        QTest::newRow("Label2(9)") << slot(9) << QRect(410, 240, 121, 41);
        QTest::newRow("Image1") << control(ControlName::Image1) << QRect(300, 90, 39, 39);
        QTest::newRow("Command1") << control(ControlName::Command1) << QRect(310, 350, 111, 41);
    }
    void controlsSitOnWholePixels() {
        QFETCH(ControlRef, c);
        QFETCH(QRect, expected);
        QWidget* w = driver->widget(c);
        // Mapping the widget's origin into the window compares every row in window coordinates,
        // however deeply the control is nested.
        QCOMPARE(QRect(w->mapTo(&driver->window(), QPoint()), w->size()), expected);
    }

    void twoLineNameIsWholeInsideItsTile() {
        auto& d = *driver;
        d.form().Label1[0].Caption = "テサロニケ第一";
        // Changing the caption does not show until the window is redrawn, so the shot must follow
        // this.
        d.window().redraw();
        // Starting one pixel in and taking 119 x 39 drops a one-pixel edge from each side of the
        // 121 x 41 tile.
        const QImage inner = d.shot().copy(QRect(d.pointIn(nameTile(0), {1, 1}), QSize(119, 39)));
        int first = -1, last = -1;
        for (int y = 0; y < inner.height(); ++y) {
            for (int x = 0; x < inner.width(); ++x) {
                // Pixels with a grey level of 100 or more count as background; only darker ones
                // are ink.
                if (qGray(inner.pixel(x, y)) >= 100) continue;
                if (first < 0) first = y;
                last = y;
            }
        }
        // An empty row must be left both above and below the ink.
        QVERIFY2(first > 0 && last < inner.height() - 1, "ink reaches the border");
        QVERIFY(last - first + 1 > 18);  // more than one line of 18 px
    }
};

int main(int argc, char* argv[]) {
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    WindowScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_scale_test.moc"
