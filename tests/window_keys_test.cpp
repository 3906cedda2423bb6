// Keys on the real window: digits of the main row with and without Shift, the numeric
// pad, auto-repeat, F1 and F2, keys that do nothing, and the focused button's own keys.
#include <QTest>
#include <memory>

#include "game/catalogue.h"
#include "qt/qt_platform.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;

namespace {

// Returns the stage-1 name of book k as a std::string so that QCOMPARE can match it against a
// control's std::string Caption.
std::string book(int k) {
    return std::string(game::BookCatalogue::name(1, k));
}

// X keyboard codes of physical keys.
constexpr quint32 ScanMainRow1 = 10, ScanMainRow3 = 12, ScanMainRow0 = 19, ScanKeyA = 38,
                  ScanF1 = 67, ScanF2 = 68, ScanF3 = 69, ScanPad3 = 89, ScanPad0 = 90,
                  ScanSpace = 65, ScanTab = 23;

}  // namespace

// Each test builds a new scripted platform and window driver in init() and drops both in
// cleanup(), so no board, focus or panel state carries from one test to the next.
class WindowKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

private slots:
    void init() {
        platform = std::make_unique<ScriptedPlatform>();
        // The queued positions deal stage 1 in order, so tile i shows book i + 1. The tests rely
        // on this: hovering nameTile(4) and placing it must put book(5) in the slot.
        platform->queuePositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
        driver = std::make_unique<WindowDriver>(*platform);
    }
    void cleanup() {
        // The driver is released before the platform it was built on.
        driver.reset();
        platform.reset();
    }

    // Each row gives a key, its modifiers, scan code and text, plus the slot it should fill. Rows
    // with Shift report a symbol key, yet they carry the digit's scan code and expect the digit's
    // slot. For "Shift+3 reports #", Key_NumberSign with scan 12 must still fill slot 2, and 0
    // maps to slot 9.
    void digitKeyPlacesTheNameUnderThePointer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slotIndex");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, pad = Qt::KeypadModifier;
        QTest::newRow("3") << int(Qt::Key_3) << none << ScanMainRow3 << "3" << 2;
        QTest::newRow("Shift+3 reports #")
            << int(Qt::Key_NumberSign) << shift << ScanMainRow3 << "#" << 2;
        QTest::newRow("0") << int(Qt::Key_0) << none << ScanMainRow0 << "0" << 9;
        QTest::newRow("Shift+0 reports )")
            << int(Qt::Key_ParenRight) << shift << ScanMainRow0 << ")" << 9;
        QTest::newRow("Shift+1 reports !")
            << int(Qt::Key_Exclam) << shift << ScanMainRow1 << "!" << 0;
        // Keypad rows pair a digit key with the pad's own scan codes and expect the same slots as
        // the main row.
        QTest::newRow("pad 3") << int(Qt::Key_3) << pad << ScanPad3 << "3" << 2;
        QTest::newRow("pad 0") << int(Qt::Key_0) << pad << ScanPad0 << "0" << 9;
    }
    // The test hovers tile 4, which holds book 5, and presses the key. It then checks the model
    // (slot caption, empty tile), the live widget's enabled state, and that the slot was repainted
    // with black ink.
    void digitKeyPlacesTheNameUnderThePointer() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(QString, text);
        QFETCH(int, slotIndex);
        auto& form = driver->form();
        driver->hover(nameTile(4));
        driver->moveTo(QPoint(4, 4));  // still counts as over the tile
        driver->key(key, Qt::KeyboardModifiers(modifiers), scanCode, text);

        QCOMPARE(form.Label2[slotIndex].Caption, book(5));
        QCOMPARE(form.Label1[4].Caption, "");
        // This reads isEnabled() on the real widget, not the form field, so the model change must
        // reach the button on screen.
        QVERIFY(!driver->widget(control(ControlName::Command4))->isEnabled());
        QVERIFY(driver->inkPixels(slot(slotIndex), Qt::black) > 0);
    }

    // With the pointer over a filled slot, any digit sends that slot's name back to its tile. Here
    // digit 2 (scan 11) empties slot 5, which then shows its number again: index 5 gives "6".
    void digitKeyWithPointerLastOverSlotTakesTheNameBack() {
        auto& form = driver->form();
        driver->drag(nameTile(1), slot(5));
        driver->hover(slot(5));
        driver->key(Qt::Key_2, {}, 11, "2");
        QCOMPARE(form.Label1[1].Caption, book(2));
        QCOMPARE(form.Label2[5].Caption, "6");
    }

    // The last argument marks auto-repeat. Placing happens on a key release only. The first press,
    // and the auto-repeated release and press after it, leave slot 0 showing "1" and the hints
    // enabled, so only the final real release places book 1.
    void autoRepeatedReleasesAreIgnored() {
        auto& form = driver->form();
        driver->hover(nameTile(0));
        driver->keyEvent(QEvent::KeyPress, Qt::Key_1, {}, ScanMainRow1, "1", false);
        driver->keyEvent(QEvent::KeyRelease, Qt::Key_1, {}, ScanMainRow1, "1", true);
        driver->keyEvent(QEvent::KeyPress, Qt::Key_1, {}, ScanMainRow1, "1", true);
        QCOMPARE(form.Label2[0].Caption, "1");
        QVERIFY(form.Command3.Enabled);
        driver->keyEvent(QEvent::KeyRelease, Qt::Key_1, {}, ScanMainRow1, "1", false);
        QCOMPARE(form.Label2[0].Caption, book(1));
    }

    // None of these rows is a digit key. "pad 3 without NumLock" carries ScanPad3 but reports
    // Key_PageDown with no text, so a digit's scan code alone does not place a name.
    void otherKeysDoNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("a") << int(Qt::Key_A) << int(Qt::NoModifier) << ScanKeyA << "a";
        QTest::newRow("Shift+a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << ScanKeyA << "A";
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << ScanF3 << "";
        QTest::newRow("pad 3 without NumLock")
            << int(Qt::Key_PageDown) << int(Qt::KeypadModifier) << ScanPad3 << "";
    }
    void otherKeysDoNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(QString, text);
        auto& form = driver->form();
        driver->hover(nameTile(0));
        driver->key(key, Qt::KeyboardModifiers(modifiers), scanCode, text);
        // A digit with the pointer over a name tile would have disabled the hints.
        QVERIFY(form.Command3.Enabled);
        QCOMPARE(form.Label1[0].Caption, book(1));
        // F3 must not open the panel that F1 and F2 open.
        QVERIFY(!form.Label7.Visible);
    }

    // F1 shows the panel text and its O K button but not the picture. F2 then adds the picture and
    // switches the text. The last check shows that the panel text is painted, not just set.
    void functionKeysOpenThePanels() {
        auto& form = driver->form();
        auto shown = [&](ControlName name) { return driver->widget(control(name))->isVisible(); };
        driver->key(Qt::Key_F1, {}, ScanF1);
        QVERIFY(shown(ControlName::Label7) && shown(ControlName::Command8));
        QVERIFY(!shown(ControlName::Image1));
        QVERIFY(form.Label7.Caption.find("このプログラムは") != std::string::npos);

        driver->key(Qt::Key_F2, {}, ScanF2);
        QVERIFY(shown(ControlName::Image1));
        QVERIFY(form.Label7.Caption.find("バージョン： 1. 0. 4") != std::string::npos);
        QVERIFY(!shown(ControlName::Command6));  // the opening buttons stay as they were
        QVERIFY(driver->inkPixels(control(ControlName::Label7), Qt::black) > 0);
    }

    // Focus starts on Command1. After Tab moves it to Command2, a digit key must still place the
    // hovered name, not be eaten by the button.
    void keysReachTheGameWhicheverButtonHasTheFocus() {
        auto& form = driver->form();
        QCOMPARE(QApplication::focusWidget(), driver->widget(control(ControlName::Command1)));
        driver->key(Qt::Key_Tab, {}, ScanTab, "\t");
        QCOMPARE(QApplication::focusWidget(), driver->widget(control(ControlName::Command2)));
        driver->hover(nameTile(0));
        driver->key(Qt::Key_1, {}, ScanMainRow1, "1");
        QCOMPARE(form.Label2[0].Caption, book(1));
    }

    // The focus is recorded before each of six Tab presses. The list runs Command1 to Command5 and
    // then wraps to Command1, so the hidden panel buttons Command6 to Command8 never take the
    // focus.
    void focusRunsThroughTheButtonsInOrderSkippingHiddenAndDisabled() {
        QList<QWidget*> visited;
        for (int i = 0; i < 6; ++i) {
            visited << QApplication::focusWidget();
            driver->key(Qt::Key_Tab, {}, ScanTab, "\t");
        }
        auto button = [&](ControlName name) { return driver->widget(control(name)); };
        const QList<QWidget*> expected = {
            button(ControlName::Command1), button(ControlName::Command2),
            button(ControlName::Command3), button(ControlName::Command4),
            button(ControlName::Command5), button(ControlName::Command1)};
        QCOMPARE(visited, expected);
    }

    // Space acts on whichever button has focus; at start that is Command1.
    void spaceOnTheFocusedButtonPressesIt() {
        driver->key(Qt::Key_Space, {}, ScanSpace, " ");
        QCOMPARE(driver->form().Order[0], 3);  // 次へ set up stage 2
        QCOMPARE(driver->form().Label3.Caption, " 11番目の書から 20番目の書まで");
    }

    // A focused button that is disabled or hidden hands the focus back to 次へ, never on
    // to the next in line: that may be 終了, and the next Space would end the game.
    void focusLeavingItsButtonGoesBackToNext() {
        auto focus = [] { return QApplication::focusWidget(); };
        auto button = [&](ControlName name) { return driver->widget(control(name)); };
        for (int i = 0; i < 3; ++i)
            driver->key(Qt::Key_Tab, {}, ScanTab, "\t");
        // Three Tab presses from Command1 land on Command4, one of the hint buttons.
        QCOMPARE(focus(), button(ControlName::Command4));
        driver->hover(nameTile(0));
        driver->key(Qt::Key_1, {}, ScanMainRow1, "1");  // placing disables both hints
        QVERIFY(!driver->form().Command4.Enabled);
        // Once Command4 is disabled, focus is on Command1, not Command5.
        QCOMPARE(focus(), button(ControlName::Command1));
        driver->key(Qt::Key_Space, {}, ScanSpace, " ");
        // The window is still shown and the stage advanced, so the Space went to Command1.
        QVERIFY(driver->window().isVisible());
        QCOMPARE(driver->form().Order[0], 3);

        // "O K" pressed from the keyboard hides itself.
        driver->key(Qt::Key_F1, {}, ScanF1);
        // Command8 is focused directly, and Space on it must hide the panel and return focus to
        // Command1.
        button(ControlName::Command8)->setFocus();
        driver->key(Qt::Key_Space, {}, ScanSpace, " ");
        QVERIFY(!driver->form().Label7.Visible);
        QCOMPARE(focus(), button(ControlName::Command1));
    }

    // This test uses the real Qt platform and its own driver rather than the scripted fixture,
    // attaching the window so that the quit button can close it. Clicking Command5 must leave the
    // window hidden.
    void quitClosesTheWindow() {
        qt::QtPlatform qtPlatform;
        WindowDriver own(qtPlatform);
        qtPlatform.attach(&own.window());
        QVERIFY(own.window().isVisible());
        own.click(control(ControlName::Command5));
        QVERIFY(!own.window().isVisible());
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
