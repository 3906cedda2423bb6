// Pointer delivery on the real window: drags between tiles, drops that land on no tile,
// the strip that reveals the panel buttons, hidden tiles and the open panel.
#include <QApplication>
#include <QTest>
#include <memory>

#include "board_state.h"
#include "game/catalogue.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;
// Registers ControlRef as a meta-type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(testing_support::ControlRef)

namespace {

// Returns the name of book k in the given stage as a std::string, for comparison with captions.
std::string book(int stage, int k) {
    return std::string(game::BookCatalogue::name(stage, k));
}

}  // namespace

// init() rebuilds the platform and window before every test, so each test starts on a freshly
// dealt stage 1.
class WindowPointerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

    // Stage 1 dealt in canonical order: book k on name tile k - 1.
    void startInOrder() {
        platform = std::make_unique<ScriptedPlatform>();
        platform->queuePositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
        driver = std::make_unique<WindowDriver>(*platform);
    }

private slots:
    void init() { startInOrder(); }
    void cleanup() {
        driver.reset();
        platform.reset();
    }

    void dragFromNameTileOntoSlotMovesTheName() {
        auto& form = driver->form();
        driver->drag(nameTile(0), slot(3));

        // A filled slot shows its name in FilledInk. The later checks confirm that the pixels
        // changed too: black ink in the slot, none left on the tile, and no drag cursor once the
        // drop ends.
        QCOMPARE(form.Label2[3].Caption, book(1, 1));
        QCOMPARE(form.Label2[3].ForeColor, game::FilledInk);
        QCOMPARE(form.Label1[0].Caption, "");
        QVERIFY(!driver->widget(control(ControlName::Command3))->isEnabled());
        QVERIFY(driver->inkPixels(slot(3), Qt::black) > 0);
        QCOMPARE(driver->inkPixels(nameTile(0), Qt::black), 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void dragFromSlotOntoEmptyNameTileShowsTheNumberAgain() {
        auto& form = driver->form();
        driver->drag(nameTile(0), slot(3));
        driver->drag(slot(3), nameTile(0));

        QCOMPARE(form.Label1[0].Caption, book(1, 1));
        // An emptied slot shows its number again, index + 1, so slot 3 reads "4", drawn in
        // EmptyInk with no black left.
        QCOMPARE(form.Label2[3].Caption, "4");
        QVERIFY(driver->inkPixels(slot(3), rgb(game::EmptyInk)) > 0);
        QCOMPARE(driver->inkPixels(slot(3), Qt::black), 0);
    }

    void dropOnTileItselfCallsItsHandler() {
        driver->drag(slot(2), slot(2));
        // Only a drop onto a slot disables the hints, also when it moves nothing.
        QVERIFY(!driver->form().Command3.Enabled);
    }

    void dropAnywhereButOnATileChangesNothing_data() {
        QTest::addColumn<ControlRef>("target");
        // Labels, frames and buttons are all valid drop points here, and none of them may change
        // the board.
        QTest::addColumn<QPoint>("offset");  // from the target's top-left; none: its centre
        using enum ControlName;
        // (-1, -1) is a marker for "use the centre", not a point to pass to pointIn.
        const QPoint centre(-1, -1);
        QTest::newRow("window background") << control(Form) << QPoint(4, 4);
        // An offset of (-30, -30) from the window's top-left puts the drop outside the window.
        QTest::newRow("outside the window") << control(Form) << QPoint(-30, -30);
        QTest::newRow("Frame1") << control(Frame1) << QPoint(4, 100);
        QTest::newRow("Frame2") << control(Frame2) << QPoint(4, 100);
        for (auto [name, label] : {std::pair{Label3, "Label3"},
                                   {Label4, "Label4"},
                                   {Label5, "Label5"},
                                   {Label6, "Label6"},
                                   {Command1, "next button"},
                                   {Command3, "hint button"}})
            QTest::newRow(label) << control(name) << centre;
    }
    void dropAnywhereButOnATileChangesNothing() {
        QFETCH(ControlRef, target);
        QFETCH(QPoint, offset);
        const QPoint point =
            offset == QPoint(-1, -1) ? driver->centre(target) : driver->pointIn(target, offset);
        // The whole board is snapshotted, so any change to any tile or slot fails the row, not
        // only changes to tile 0.
        const Board before = boardOf(driver->form());
        driver->drag(driver->centre(nameTile(0)), point);
        QVERIFY(boardOf(driver->form()) == before);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Pressing a tile sets an application-wide override cursor that matches the kind of tile
    // picked up. Each release, whether on the same tile or on the window background at (2, 2),
    // must clear it. Slot 1 still shows its number when pressed.
    void dragShowsTheDragIconOfThePickedUpTile() {
        qt::Cursors cursors;
        driver->press(driver->centre(nameTile(1)));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->pixmap().toImage(),
                 cursors.tileDrag.pixmap().toImage());
        driver->release(driver->centre(nameTile(1)));
        QVERIFY(QApplication::overrideCursor() == nullptr);

        driver->press(driver->centre(slot(1)));
        QCOMPARE(QApplication::overrideCursor()->pixmap().toImage(),
                 cursors.slotDrag.pixmap().toImage());
        driver->release(QPoint(2, 2));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void pointerShapesFollowTheControls() {
        qt::Cursors cursors;
        auto cursorImage = [&](ControlRef c) {
            return driver->widget(c)->cursor().pixmap().toImage();
        };
        for (auto name : {ControlName::Command1, ControlName::Command2, ControlName::Command3,
                          ControlName::Command4, ControlName::Command5}) {
            QCOMPARE(cursorImage(control(name)), cursors.button.pixmap().toImage());
            QCOMPARE(driver->widget(control(name))->cursor().hotSpot(), QPoint(5, 0));
        }
        QCOMPARE(cursorImage(nameTile(2)), cursors.tile.pixmap().toImage());
        QCOMPARE(driver->widget(nameTile(2))->cursor().hotSpot(), QPoint(5, 0));
        // Slots, labels, frames and the panel buttons keep the plain arrow.
        for (ControlRef arrow : {slot(2), control(ControlName::Label3),
                                 control(ControlName::Frame1), control(ControlName::Command6)})
            QCOMPARE(driver->widget(arrow)->cursor().shape(), Qt::ArrowCursor);

        // A name tile that gave up its name by a move loses its own cursor.
        driver->drag(nameTile(2), slot(0));
        QCOMPARE(driver->widget(nameTile(2))->cursor().shape(), Qt::ArrowCursor);
    }

    void revealStripShowsThePanelButtons() {
        auto& d = *driver;
        // Returns -1 if the two panel buttons disagree, or if the widgets disagree with the form's
        // Command6.Visible, so any mismatch fails the comparison instead of passing as shown or
        // hidden.
        auto shown = [&] {
            const bool help = d.widget(control(ControlName::Command6))->isVisible();
            const bool version = d.widget(control(ControlName::Command7))->isVisible();
            if (help != version || help != d.form().Command6.Visible) return -1;
            return help ? 1 : 0;
        };
        QCOMPARE(shown(), 0);
        d.hover(control(ControlName::Label4));
        QCOMPARE(shown(), 1);
        // This checks that the revealed button is actually painted in its background colour.
        QCOMPARE(d.pixel(control(ControlName::Command6), {6, 6}), rgb(game::ButtonBack));

        // Controls without an entry point keep the pointer from the frame beneath.
        d.drag(nameTile(0), slot(0));  // disables the hint buttons
        d.hover(control(ControlName::Label4));
        for (auto name : {ControlName::Label3, ControlName::Label5, ControlName::Label6,
                          ControlName::Command1, ControlName::Command3, ControlName::Command6}) {
            d.hover(control(name));
            // The message gives the enum value of the control that failed.
            QVERIFY2(shown() == 1, qPrintable(QString::number(static_cast<int>(name))));
        }
        // The gap between the two buttons is the strip.
        const QPoint gap =
            (d.centre(control(ControlName::Command6)) + d.centre(control(ControlName::Command7))) /
            2;
        d.moveTo(gap);
        QCOMPARE(shown(), 1);

        // Moving onto a name tile hides the buttons and records the hover in Status[3] and
        // Status[5]. The same values are checked after a hover in later tests.
        d.hover(nameTile(3));
        QCOMPARE(shown(), 0);
        QCOMPARE(d.form().Status[3], 1);
        QCOMPARE(d.form().Status[5], 3);

        // Before each move the strip is hovered again, so every point is tested from the revealed
        // state.
        for (QPoint hiding :
             {d.pointIn(control(ControlName::Frame2), {4, 100}),
              d.pointIn(control(ControlName::Frame1), {4, 100}), QPoint(4, 4), d.centre(slot(6))}) {
            d.hover(control(ControlName::Label4));
            d.moveTo(hiding);
            QCOMPARE(shown(), 0);
        }
    }

    void hiddenStageSevenTilesTakeNoEvents() {
        auto& d = *driver;
        // Six presses of Command1 move from stage 1 to stage 7, where Order[0] reads 8. In this
        // stage name tile 7 and slot 8 are hidden.
        for (int stage = 2; stage <= 7; ++stage)
            d.click(control(ControlName::Command1));
        auto& form = d.form();
        QCOMPARE(form.Order[0], 8);
        QVERIFY(!d.widget(nameTile(7))->isVisible());
        QVERIFY(!d.widget(slot(8))->isVisible());

        d.hover(nameTile(2));
        d.hover(control(ControlName::Label4));
        // Over a hidden name tile the frame gets the move: the buttons hide, the hover stays.
        d.moveTo(d.centre(nameTile(7)));
        QVERIFY(!form.Command6.Visible);
        QCOMPARE(form.Status[5], 2);

        // Drops on the centres of hidden slot 8 and of tile 8 must leave the board as it was.
        const Board before = boardOf(form);
        d.drag(d.centre(nameTile(0)), d.centre(slot(8)));
        d.drag(d.centre(nameTile(0)), d.centre(nameTile(8)));
        QVERIFY(boardOf(form) == before);

        // A hidden tile cannot be picked up.
        d.drag(d.centre(nameTile(9)), d.centre(slot(0)));
        QVERIFY(boardOf(form) == before);
    }

    void openPanelTakesPointerOverTheSlotsWhileKeysStillPlace() {
        auto& d = *driver;
        auto& form = d.form();
        // 67 is the F1 scan code used in the key tests.
        d.key(Qt::Key_F1, {}, 67);
        QVERIFY(d.widget(control(ControlName::Label7))->isVisible());
        // The open panel covers the slots, so slot 0's sample pixel shows the panel's background.
        QCOMPARE(d.pixel(slot(0), {3, 3}), rgb(game::PanelBack));

        const Board before = boardOf(form);
        d.drag(d.centre(nameTile(0)), d.centre(slot(0)));
        QVERIFY(boardOf(form) == before);

        d.hover(nameTile(1));
        // The pointer is now over the panel, not slot 2, so the hover on name tile 1 is kept.
        d.moveTo(d.centre(slot(2)));  // over the panel: the hover stays on the name tile
        QCOMPARE(form.Status[3], 1);
        // Scan 14 is the main-row 5 key, so book 2 from the hovered tile goes to slot 4 while the
        // panel stays open.
        d.key(Qt::Key_5, {}, 14, "5");
        QCOMPARE(form.Label2[4].Caption, book(1, 2));
        QVERIFY(d.widget(control(ControlName::Label7))->isVisible());

        d.click(control(ControlName::Command8));
        QVERIFY(!d.widget(control(ControlName::Label7))->isVisible());
        // After O K closes the panel, slot 4 is uncovered and shows its black name.
        QVERIFY(d.inkPixels(slot(4), Qt::black) > 0);
    }

    // The pointer coming onto a tile without moving on it, as when the window opens under
    // it, is a move there: a digit key then places that tile's name.
    void enteringATileIsAMoveOverIt() {
        auto& form = driver->form();
        QWidget* tile = driver->widget(nameTile(2));
        const QPointF inside = tile->rect().center();
        // The enter event carries the point in tile, window and screen coordinates. sendEvent
        // delivers it at once, so Status can be checked right after without any pointer move.
        QEnterEvent enter(inside, tile->mapTo(&driver->window(), inside),
                          tile->mapToGlobal(inside));
        QCoreApplication::sendEvent(tile, &enter);
        QCOMPARE(form.Status[3], 1);
        QCOMPARE(form.Status[5], 2);
        // Scan 13 is main-row 4, so the name of tile 2, book 3, goes to slot 3.
        driver->key(Qt::Key_4, {}, 13, "4");
        QCOMPARE(form.Label2[3].Caption, book(1, 3));
    }

    void fullStageIsScoredOnScreen() {
        auto& d = *driver;
        // Each book is dragged to its own slot (book k into slot k − 1), so all ten answers are
        // right, and every slot must be painted in RightBack.
        for (int k = 1; k <= 10; ++k)
            d.drag(nameTile(k - 1), slot(k - 1));
        QCOMPARE(d.form().Label5.Caption, " 10問中 10問正解です");
        for (int i = 0; i < 10; ++i)
            QCOMPARE(d.pixel(slot(i), {3, 3}), rgb(game::RightBack));
    }
};

QTEST_MAIN(WindowPointerTest)
#include "window_pointer_test.moc"
