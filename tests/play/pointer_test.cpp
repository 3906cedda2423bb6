// The pointer through the play layer: drags that drop on a tile and those that drop
// nothing, clicks, the capture of moves while a button is held, and the pressed look.
#include <array>
#include <vector>

#include "board_state.h"
#include "play_fixture.h"

namespace testing_support {
namespace {

using play::ControlName;
using play::MouseButton;

class DragTest : public PlayTest {};

TEST_F(DragTest, PressPicksUpAndReleaseOverATileDropsThere) {
    session.pointerPress(centre(nameTile(2)), MouseButton::Left);
    EXPECT_EQ(session.pointer().dragged(), nameTile(2));
    const auto hover = form().Status;
    session.pointerMove(centre(nameTile(7)));  // the game hears nothing while a tile is held
    EXPECT_EQ(form().Status, hover);
    EXPECT_EQ(session.snapshot().pointerCursor, play::Cursor::TileDrag);
    session.pointerRelease(centre(slot(4)), MouseButton::Left);
    EXPECT_FALSE(session.pointer().dragged());
    EXPECT_EQ(form().Label2[4].Caption, book(1, 3));
    EXPECT_EQ(form().Label1[2].Caption, "");

    // And back from the slot onto an empty name tile, with the slot's drag icon.
    session.pointerPress(centre(slot(4)), MouseButton::Left);
    EXPECT_EQ(session.snapshot().pointerCursor, play::Cursor::SlotDrag);
    session.pointerRelease(centre(nameTile(2)), MouseButton::Left);
    EXPECT_EQ(form().Label1[2].Caption, book(1, 3));
    EXPECT_EQ(form().Label2[4].Caption, "5");
}

TEST_F(DragTest, MoveTellsWhetherItWasHeardOrIgnoredForADrag) {
    EXPECT_TRUE(session.pointerMove(centre(nameTile(2))));
    session.pointerPress(centre(nameTile(2)), MouseButton::Left);
    EXPECT_FALSE(session.pointerMove(centre(nameTile(7))));
    session.pointerRelease(centre(nameTile(7)), MouseButton::Left);
    EXPECT_TRUE(session.pointerMove(centre(nameTile(7))));
}

TEST_F(DragTest, DropOntoItselfCallsItsOwnHandler) {
    drag(slot(2), slot(2));
    EXPECT_FALSE(form().Command3.Enabled);  // a drop onto a slot disables the hints
}

TEST_F(DragTest, ReleaseAnywhereButOnATileDropsNothing) {
    struct Case {
        const char* where;
        play::Point point;
    };
    const std::vector<Case> cases = {
        {"window background", pixel(4, 4)},
        {"outside the window", pixel(-30, 400)},
        {"Frame1", at(control(ControlName::Frame1), 4, 100)},
        {"Frame2", at(control(ControlName::Frame2), 4, 100)},
        {"Label3", centre(control(ControlName::Label3))},
        {"Label4", centre(control(ControlName::Label4))},
        {"Label5", centre(control(ControlName::Label5))},
        {"Label6", centre(control(ControlName::Label6))},
        {"next button", centre(control(ControlName::Command1))},
        {"hint button", centre(control(ControlName::Command3))},
    };
    for (const Case& c : cases) {
        const Board before = boardOf(form());
        drag(centre(nameTile(0)), c.point);
        EXPECT_EQ(boardOf(form()), before) << c.where;
        EXPECT_FALSE(session.pointer().dragged()) << c.where;
    }
}

TEST_F(DragTest, CancelledDragDropsNothing) {
    const Board before = boardOf(form());
    session.pointerPress(centre(nameTile(0)), MouseButton::Left);
    session.pointerMove(centre(slot(0)));
    session.pointerCancel();
    session.pointerRelease(centre(slot(0)), MouseButton::Left);
    EXPECT_EQ(boardOf(form()), before);
    EXPECT_FALSE(session.pointer().dragged());
}

TEST_F(DragTest, OnlyTheLeftButtonDragsAndOtherButtonsDoNotEndADrag) {
    drag(centre(nameTile(0)), centre(slot(0)));  // left: moves
    EXPECT_EQ(form().Label2[0].Caption, book(1, 1));

    session.pointerPress(centre(nameTile(1)), MouseButton::Right);
    EXPECT_FALSE(session.pointer().dragged());
    session.pointerRelease(centre(slot(1)), MouseButton::Right);
    EXPECT_EQ(form().Label2[1].Caption, "2");

    session.pointerPress(centre(nameTile(1)), MouseButton::Left);
    session.pointerPress(centre(nameTile(1)), MouseButton::Right);
    session.pointerRelease(centre(slot(1)), MouseButton::Right);
    EXPECT_EQ(session.pointer().dragged(), nameTile(1));
    session.pointerRelease(centre(slot(1)), MouseButton::Left);
    EXPECT_EQ(form().Label2[1].Caption, book(1, 2));
}

TEST_F(DragTest, HiddenTilesCannotBePickedUpNorTakeADrop) {
    for (int stage = 2; stage <= 7; ++stage)
        click(control(ControlName::Command1));
    ASSERT_EQ(form().Order[0], 8);
    const Board before = boardOf(form());
    drag(nameTile(9), slot(0));
    drag(nameTile(0), slot(8));
    drag(nameTile(0), nameTile(8));
    EXPECT_EQ(boardOf(form()), before);
}

// A tile held while the keyboard sets up the last stage is hidden under the pointer; it
// still carries a name of the stage before, which must not reach the new stage's slots.
TEST_F(DragTest, TileHiddenWhileHeldDropsNothing) {
    for (int stage = 2; stage <= 6; ++stage)
        click(control(ControlName::Command1));
    session.pointerPress(centre(nameTile(8)), MouseButton::Left);
    const std::string held = form().Label1[8].Caption;
    session.click(control(ControlName::Command1));  // Space on the focused 次へ: stage 7
    ASSERT_FALSE(form().Label1[8].Visible);
    session.pointerRelease(centre(slot(0)), MouseButton::Left);
    for (const auto& s : form().Label2)
        EXPECT_NE(s.Caption, held);
    EXPECT_EQ(form().Label2[0].Caption, "61");
}

// A screen turned while a name is held: the drop lands where the pointer is let go in the
// new arrangement.
TEST_F(DragTest, TurningTheScreenKeepsTheDragAndDropsInTheNewArrangement) {
    session.pointerPress(centre(nameTile(2)), MouseButton::Left);
    session.setArrangement(play::Arrangement::Upright);
    EXPECT_EQ(session.pointer().dragged(), nameTile(2));
    EXPECT_EQ(session.snapshot().pointerCursor, play::Cursor::TileDrag);
    session.pointerMove(centre(slot(4)));
    session.pointerRelease(centre(slot(4)), MouseButton::Left);
    EXPECT_EQ(form().Label2[4].Caption, book(1, 3));

    // Held in the upright arrangement, let go over a slot back in the window's.
    session.pointerPress(centre(nameTile(5)), MouseButton::Left);
    session.setArrangement(play::Arrangement::Window);
    session.pointerRelease(centre(slot(5)), MouseButton::Left);
    EXPECT_EQ(form().Label2[5].Caption, book(1, 6));
}

class ClickTest : public PlayTest {};

TEST_F(ClickTest, PressAndReleaseOnTheSameButtonIsAClick) {
    click(control(ControlName::Command1));
    EXPECT_EQ(form().Order[0], 3);

    // Out and back in before the release still clicks; out at the release does not.
    session.pointerPress(centre(control(ControlName::Command1)), MouseButton::Left);
    EXPECT_EQ(session.pointer().pressedButton(), control(ControlName::Command1));
    session.pointerMove(pixel(4, 4));
    EXPECT_FALSE(session.pointer().pressedButton());
    session.pointerMove(centre(control(ControlName::Command1)));
    session.pointerRelease(centre(control(ControlName::Command1)), MouseButton::Left);
    EXPECT_EQ(form().Order[0], 4);

    session.pointerPress(centre(control(ControlName::Command1)), MouseButton::Left);
    session.pointerRelease(centre(control(ControlName::Command2)), MouseButton::Left);
    session.pointerPress(centre(control(ControlName::Command2)), MouseButton::Right);
    session.pointerRelease(centre(control(ControlName::Command2)), MouseButton::Right);
    session.pointerPress(pixel(4, 4), MouseButton::Left);
    session.pointerRelease(centre(control(ControlName::Command1)), MouseButton::Left);
    EXPECT_EQ(form().Order[0], 4);
}

TEST_F(ClickTest, DisabledAndHiddenButtonsTakeNoClick) {
    drag(nameTile(0), slot(0));  // disables the hints
    const Board before = boardOf(form());
    click(control(ControlName::Command3));
    session.click(control(ControlName::Command4));
    EXPECT_EQ(boardOf(form()), before);
    EXPECT_FALSE(session.pointer().pressedButton());

    click(centre(control(ControlName::Command6)));  // hidden: the strip is there
    session.click(control(ControlName::Command6));
    EXPECT_FALSE(form().Label7.Visible);
}

TEST_F(ClickTest, ButtonDisabledWhileHeldTakesNoClick) {
    session.pointerPress(centre(control(ControlName::Command3)), MouseButton::Left);
    form().Command3.Enabled = false;
    const Board before = boardOf(form());
    session.pointerRelease(centre(control(ControlName::Command3)), MouseButton::Left);
    EXPECT_EQ(boardOf(form()), before);
}

class CaptureTest : public PlayTest {};

TEST_F(CaptureTest, MovesDuringAPressGoToThePressedControl) {
    // Pressed on the frame: moving over a tile is still a move over the frame, which
    // leaves the hover alone.
    session.pointerPress(at(control(ControlName::Frame1), 4, 100), MouseButton::Right);
    session.pointerMove(centre(nameTile(3)));
    EXPECT_EQ(form().Status[3], 0);
    session.pointerRelease(centre(nameTile(3)), MouseButton::Right);
    session.pointerMove(centre(nameTile(3)));
    EXPECT_EQ(form().Status[3], 1);
    EXPECT_EQ(form().Status[5], 3);

    // Pressed on the strip: moves anywhere keep showing the panel buttons.
    session.pointerPress(centre(control(ControlName::Label4)), MouseButton::Middle);
    session.pointerMove(centre(nameTile(6)));
    session.pointerMove(pixel(-50, -50));  // outside the window, still captured
    EXPECT_TRUE(form().Command6.Visible);
    session.pointerRelease(pixel(-50, -50), MouseButton::Middle);
    session.pointerMove(centre(nameTile(6)));
    EXPECT_FALSE(form().Command6.Visible);
    EXPECT_EQ(form().Status[5], 6);
}

TEST_F(CaptureTest, MovesReachTheTopmostControlOrNothing) {
    session.pointerMove(centre(control(ControlName::Label4)));
    EXPECT_TRUE(form().Command6.Visible);
    for (auto name : {ControlName::Label3, ControlName::Label5, ControlName::Label6,
                      ControlName::Command1, ControlName::Command6}) {
        session.pointerMove(centre(control(name)));  // no entry point: swallowed
        EXPECT_TRUE(form().Command6.Visible) << static_cast<int>(name);
    }
    session.pointerMove(pixel(500, 10));  // outside, nothing held: not the window's
    EXPECT_TRUE(form().Command6.Visible);
    session.pointerMove(pixel(4, 4));
    EXPECT_FALSE(form().Command6.Visible);
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

class TapTest : public PlayTest {};

TEST_F(TapTest, TapThenTapMovesANameAsADragWould) {
    session.tap(nameTile(2));
    EXPECT_EQ(session.snapshot().picked, nameTile(2));
    session.tap(slot(4));
    EXPECT_FALSE(session.snapshot().picked);
    EXPECT_EQ(form().Label2[4].Caption, book(1, 3));
    EXPECT_FALSE(form().Command3.Enabled);  // as after a drop onto a slot

    // From a filled slot back onto an empty name tile.
    session.tap(slot(4));
    session.tap(nameTile(2));
    EXPECT_EQ(form().Label1[2].Caption, book(1, 3));
    EXPECT_EQ(form().Label2[4].Caption, "5");
}

TEST_F(TapTest, TappingAgainOrElsewherePutsItDown) {
    struct Case {
        const char* what;
        std::optional<play::ControlRef> second;
    };
    for (const Case& c : std::vector<Case>{{"the same tile", nameTile(0)},
                                           {"no tile", std::nullopt},
                                           {"a label", control(ControlName::Label3)}}) {
        const Board before = boardOf(form());
        session.tap(nameTile(0));
        session.tap(c.second);
        EXPECT_EQ(boardOf(form()), before) << c.what;
        EXPECT_FALSE(session.picked()) << c.what;
        EXPECT_TRUE(form().Command3.Enabled) << c.what;
    }
}

TEST_F(TapTest, TurningTheScreenKeepsAPickedName) {
    session.tap(nameTile(3));
    session.setArrangement(play::Arrangement::Upright);
    EXPECT_EQ(session.snapshot().picked, nameTile(3));
    session.tap(slot(3));
    EXPECT_EQ(form().Label2[3].Caption, book(1, 4));
}

TEST_F(TapTest, OnlyShownTilesHoldingANameArePickedUp) {
    session.tap(slot(0));  // an empty slot
    EXPECT_FALSE(session.picked());
    drag(nameTile(0), slot(0));
    session.tap(nameTile(0));  // its name has left
    EXPECT_FALSE(session.picked());

    // A name that leaves its tile meanwhile leaves nothing picked up to drop.
    session.tap(nameTile(1));
    session.pointerMove(centre(nameTile(1)));
    session.keyRelease({play::Key::Kind::MainRowDigit, 2});
    EXPECT_FALSE(session.snapshot().picked);
    const Board before = boardOf(form());
    session.tap(slot(5));
    EXPECT_EQ(boardOf(form()), before);
}

}  // namespace
}  // namespace testing_support
