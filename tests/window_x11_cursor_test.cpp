// The cursors as the X server shows them, under Xvfb at scale factor 1 and 2: the image
// for the screen's resolution, its hot spot on the tip of the finger, and the drag icons
// held at their centre. Qt hands X11 the hot spot in the image's own pixels, so only a
// real X server shows whether it lands where it should.
#include <QApplication>
#include <QTest>
#include <memory>

#include "scripted_platform.h"
#include "ui/display_scale.h"
#include "window_driver.h"
#include "x11_cursor_probe.h"

using namespace testing_support;
Q_DECLARE_METATYPE(testing_support::ControlRef)

namespace {

// What the X server shows now, in device pixels.
ShownCursor shownCursor() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return testing_support::shownCursor(x11 ? x11->display() : nullptr);
}

}  // namespace

class WindowX11CursorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;
    int ratio = 1;

    // Moves the real pointer, so that the X server changes the cursor.
    void pointAt(ControlRef c) {
        const QPoint centre = driver->widget(c)->mapToGlobal(driver->widget(c)->rect().center());
        QCursor::setPos(centre + QPoint(2, 2));
        QTest::qWait(50);
        QCursor::setPos(centre);
        QTest::qWait(150);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run under Xvfb)");
        platform = std::make_unique<ScriptedPlatform>();
        driver = std::make_unique<WindowDriver>(*platform);
        ratio = qRound(driver->window().devicePixelRatio());
        QVERIFY(ratio == 1 || ratio == 2);
    }
    void cleanupTestCase() {
        driver.reset();
        platform.reset();
    }

    void handTipIsTheHotSpot_data() {
        QTest::addColumn<ControlRef>("c");
        QTest::newRow("button") << control(ControlName::Command1);
        QTest::newRow("name tile") << nameTile(0);
    }
    void handTipIsTheHotSpot() {
        QFETCH(ControlRef, c);
        pointAt(c);
        const ShownCursor shown = shownCursor();
        QCOMPARE(QSize(shown.width, shown.height), QSize(32, 32) * ratio);
        QCOMPARE(QPoint(shown.hotX, shown.hotY), QPoint(5, 0) * ratio);
    }

    void dragIconIsHeldAtItsCentre() {
        pointAt(nameTile(0));
        QTest::mousePress(driver->native(), Qt::LeftButton, {}, driver->centre(nameTile(0)));
        QTest::qWait(150);
        const ShownCursor shown = shownCursor();
        QTest::mouseRelease(driver->native(), Qt::LeftButton, {}, driver->centre(nameTile(0)));
        QCOMPARE(QSize(shown.width, shown.height), QSize(32, 32) * ratio);
        QCOMPARE(QPoint(shown.hotX, shown.hotY), QPoint(16, 16) * ratio);
    }
};

int main(int argc, char* argv[]) {
    ui::keepWholeDevicePixels();
    QApplication application(argc, argv);
    WindowX11CursorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_x11_cursor_test.moc"
