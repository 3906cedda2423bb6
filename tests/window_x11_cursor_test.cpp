// The cursors as the X server shows them, under Xvfb at scale factor 1 and 2: the image
// for the screen's resolution, its hot spot on the tip of the finger, and the drag icons
// held at their centre. Qt hands X11 the hot spot in the image's own pixels, so only a
// real X server shows whether it lands where it should.
#include <QApplication>
#include <QTest>
#include <memory>

#include "qt/display_scale.h"
#include "scripted_platform.h"
#include "window_driver.h"
#include "x11_cursor_probe.h"

using namespace testing_support;
Q_DECLARE_METATYPE(testing_support::ControlRef)

namespace {

// What the X server shows now, in device pixels.
// The cursor the X server shows now: its hot spot and size in device pixels.
QRect shown() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const ShownCursor cursor = shownCursor(x11 ? x11->display() : nullptr);
    return QRect(cursor.hotX, cursor.hotY, cursor.width, cursor.height);
}

}  // namespace

class WindowX11CursorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;
    int ratio = 1;

    // The hot spot and size of a 32 x 32 image at the screen's ratio.
    QRect expected(QPoint hotSpot) const { return QRect(hotSpot * ratio, QSize(32, 32) * ratio); }

    // Moves the real pointer onto the window's background, where the arrow shows, so that
    // the next cursor is known to be new.
    void leaveControls() { QCursor::setPos(driver->window().mapToGlobal(QPoint(4, 4))); }
    void pointAt(ControlRef c) {
        QCursor::setPos(driver->widget(c)->mapToGlobal(driver->widget(c)->rect().center()));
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
        leaveControls();
        QTRY_VERIFY(shown() != expected({5, 0}));
        pointAt(c);
        QTRY_COMPARE(shown(), expected({5, 0}));
    }

    // Qt shows a disabled widget's parent's cursor; the game keeps the hand over its
    // buttons, enabled or not.
    void handShowsOverDisabledHintButtons() {
        driver->hover(nameTile(1));
        driver->key(Qt::Key_2, {}, 11, "2");  // placing a name disables both hints
        QVERIFY(!driver->widget(control(ControlName::Command3))->isEnabled());
        for (const ControlRef hint :
             {control(ControlName::Command3), control(ControlName::Command4)}) {
            leaveControls();
            QTRY_VERIFY(shown() != expected({5, 0}));
            pointAt(hint);
            QTRY_COMPARE(shown(), expected({5, 0}));
        }
    }

    void dragIconIsHeldAtItsCentre() {
        pointAt(nameTile(0));
        QTRY_COMPARE(shown(), expected({5, 0}));
        QTest::mousePress(driver->native(), Qt::LeftButton, {}, driver->centre(nameTile(0)));
        QTRY_COMPARE(shown(), expected({16, 16}));
        QTest::mouseRelease(driver->native(), Qt::LeftButton, {}, driver->centre(nameTile(0)));
    }
};

int main(int argc, char* argv[]) {
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    WindowX11CursorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_x11_cursor_test.moc"
