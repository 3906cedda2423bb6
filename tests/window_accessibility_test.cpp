// What a screen reader reads from the window through Qt's accessibility interface: the
// names, descriptions, roles and states of the tiles, labels and buttons, as real key
// events change the board.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <memory>

#include "game/catalogue.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;
Q_DECLARE_METATYPE(testing_support::ControlRef)

namespace {

std::string book(int k) {
    return std::string(game::BookCatalogue::name(1, k));
}

}  // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

    QAccessibleInterface* face(ControlRef c) {
        return QAccessible::queryAccessibleInterface(driver->widget(c));
    }
    QString name(ControlRef c) { return face(c)->text(QAccessible::Name); }
    QString description(ControlRef c) { return face(c)->text(QAccessible::Description); }

    // Points at a name tile and presses a main-row digit, as a player places a name.
    void placeByKey(int tile, int digit) {
        driver->hover(nameTile(tile));
        driver->key(Qt::Key_0 + digit, {}, digit == 0 ? 19 : 9 + digit, QString::number(digit));
    }

private slots:
    void init() {
        platform = std::make_unique<ScriptedPlatform>();
        platform->queuePositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);  // tile i: book i + 1
        driver = std::make_unique<WindowDriver>(*platform);
    }
    void cleanup() {
        driver.reset();
        platform.reset();
    }

    void controlsReadTheirModelAtTheStart_data() {
        QTest::addColumn<ControlRef>("c");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        using enum ControlName;
        const int text = QAccessible::StaticText, button = QAccessible::Button;
        auto row = [](const char* tag, ControlRef c, const QString& name, int role) {
            QTest::newRow(tag) << c << name << role;
        };
        row("Label1(0)", nameTile(0), QString::fromStdString(book(1)), text);
        row("Label1(9)", nameTile(9), QString::fromStdString(book(10)), text);
        row("Label2(0)", slot(0), "1", text);
        row("Label2(9)", slot(9), "10", text);
        row("Label3", control(Label3), " 1番目の書から 10番目の書まで", text);
        row("Label5", control(Label5), " 0問中 0問正解です", text);
        row("Label6", control(Label6), "", text);
        row("Image1", control(Image1), "66と書かれた青い本の絵", QAccessible::Graphic);
        row("Command1", control(Command1), "次へ", button);
        row("Command2", control(Command2), "戻る", button);
        row("Command3", control(Command3), "ヒント１", button);
        row("Command4", control(Command4), "ヒント２", button);
        row("Command5", control(Command5), "終了", button);
        row("Command8", control(Command8), "O K", button);
    }
    void controlsReadTheirModelAtTheStart() {
        QFETCH(ControlRef, c);
        QFETCH(QString, name);
        QFETCH(int, role);
        QAccessibleInterface* iface = face(c);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(int(iface->role()), role);
        // The hidden panel controls are hidden from assistive technology as well.
        const game::Control* model = play::modelOf(driver->form(), c);
        QCOMPARE(bool(iface->state().invisible), !model->Visible);
    }

    void slotsSayTheirNumber() {
        QCOMPARE(description(slot(0)), "1番の枠");
        QCOMPARE(description(slot(9)), "10番の枠");
        QCOMPARE(description(nameTile(0)), "");
        // A slot without a caption, as one is for a moment after giving up its name,
        // still stands for its number.
        driver->form().Label2[3].Caption.clear();
        driver->window().redraw();
        QCOMPARE(name(slot(3)), "4");
    }

    void keyPlacementRenamesTheSlotAndTheTile() {
        placeByKey(4, 3);
        QCOMPARE(driver->form().Label2[2].Caption, book(5));
        QCOMPARE(name(slot(2)), QString::fromStdString(book(5)));
        QCOMPARE(name(nameTile(4)), "空き");
        QCOMPARE(description(slot(2)), "3番の枠");
        // The hint buttons are off once a name has been placed by hand.
        QVERIFY(face(control(ControlName::Command3))->state().disabled);
        QVERIFY(face(control(ControlName::Command4))->state().disabled);
        QVERIFY(!face(control(ControlName::Command1))->state().disabled);
        // Taken back to its tile by a digit key while the pointer is over the slot.
        driver->hover(slot(2));
        driver->key(Qt::Key_5, {}, 14, "5");
        QCOMPARE(driver->form().Label1[4].Caption, book(5));
        QCOMPARE(name(nameTile(4)), QString::fromStdString(book(5)));
        QCOMPARE(name(slot(2)), "3");
    }

    // The colours of a scored stage are read out too: right and wrong slots, and the
    // score line's new text.
    void scoredStageSaysWhichAreRight() {
        placeByKey(0, 2);  // book 1 into slot 2: wrong
        placeByKey(1, 1);  // book 2 into slot 1: wrong
        for (int tile = 2; tile < 10; ++tile)
            placeByKey(tile, (tile + 1) % 10);
        auto& form = driver->form();
        QVERIFY(!form.stageOpen());
        QCOMPARE(description(slot(0)), "1番の枠、不正解");
        QCOMPARE(description(slot(1)), "2番の枠、不正解");
        QCOMPARE(description(slot(2)), "3番の枠、正解");
        QCOMPARE(name(slot(0)), QString::fromStdString(book(2)));
        QCOMPARE(name(control(ControlName::Label5)), " 10問中 8問正解です");
        for (int tile = 0; tile < 10; ++tile)
            QCOMPARE(name(nameTile(tile)), "空き");

        // The next stage renames every tile and slot.
        driver->click(control(ControlName::Command1));
        QCOMPARE(name(slot(0)), "11");
        QCOMPARE(description(slot(0)), "11番の枠");
        QCOMPARE(name(nameTile(0)), QString::fromStdString(driver->form().Label1[0].Caption));
        QVERIFY(name(nameTile(0)) != "空き");
    }

    void panelTextReadsLineByLine() {
        QVERIFY(face(control(ControlName::Label7))->state().invisible);
        driver->key(Qt::Key_F2, {}, 68);  // the version panel, with the picture
        const std::string caption = driver->form().Label7.Caption;
        QVERIFY(caption.find("\r\n") != std::string::npos);
        const QString text = name(control(ControlName::Label7));
        QCOMPARE(text, QString::fromStdString(caption).replace("\r\n", "\n"));
        QVERIFY(!text.contains('\r'));
        QVERIFY(!face(control(ControlName::Label7))->state().invisible);
        QVERIFY(!face(control(ControlName::Image1))->state().invisible);
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    WindowAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_accessibility_test.moc"
