// The keyboard focus within the grids of name tiles and slots: each step from a tile,
// passing over emptied name tiles and hidden tiles, and where a grid's focus lands once
// its tile can no longer hold it; and Tab along the push buttons.
#include <optional>
#include <vector>

#include "play/focus.h"
#include "play_fixture.h"

namespace testing_support {
namespace {

using play::ControlRef;
using play::FocusStep;

// Adds a helper that empties name tiles 1, 6 and 7 by key, leaving slots 1, 6 and 7 filled.
class FocusTest : public PlayTest {
protected:
    // Names 2, 7 and 8 (tiles 1, 6 and 7) moved onto their slots.
    void emptyTiles1And6And7() {
        // Each tile is hovered and digit (i + 1) % 10 released, which names slot i, the book's own
        // slot: tiles 1, 6 and 7 use digits 2, 7 and 8.
        for (const int i : {1, 6, 7}) {
            session.pointerMove(centre(nameTile(i)));
            session.keyRelease({play::Key::Kind::MainRowDigit, (i + 1) % 10});
        }
        // Stops the test at once if the key path did not empty tile 6.
        ASSERT_FALSE(game::Form17::holdsName(form().Label1[6]));
    }
};

TEST_F(FocusTest, StepsPassOverTilesThatTakeNoFocus) {
    emptyTiles1And6And7();
    struct Case {
        ControlRef from;
        FocusStep step;
        std::optional<ControlRef> to;
        const char* what;
    };
    // Each grid is two columns of five, tile = 5 × column + row. Down from tile 4 continues at
    // tile 5, and Right from tile 3 (row 3) reaches tile 8.
    for (const Case& c : std::vector<Case>{
             {nameTile(0), FocusStep::Down, nameTile(2), "down over the emptied tile 1"},
             {nameTile(2), FocusStep::Up, nameTile(0), "and back up"},
             {nameTile(0), FocusStep::Up, std::nullopt, "nothing above the first"},
             {nameTile(4), FocusStep::Down, nameTile(5), "from the foot of a column to the next"},
             {nameTile(5), FocusStep::Up, nameTile(4), "and back"},
             {nameTile(9), FocusStep::Down, std::nullopt, "nothing after the last"},
             {nameTile(3), FocusStep::Right, nameTile(8), "across the row"},
             {nameTile(2), FocusStep::Right, nameTile(8),
              "the row's tile emptied: the nearest row"},
             {nameTile(1), FocusStep::Right, nameTile(5), "a tie goes to the upper row"},
             {nameTile(7), FocusStep::Left, nameTile(2), "left from an emptied tile"},
             {nameTile(0), FocusStep::Left, std::nullopt, "nothing left of the first column"},
             {nameTile(5), FocusStep::Right, std::nullopt, "nothing right of the last column"},
             {nameTile(6), FocusStep::First, nameTile(0), "the first"},
             {nameTile(0), FocusStep::Last, nameTile(9), "the last"},
             {slot(0), FocusStep::Down, slot(1), "a slot takes the focus filled or empty"},
             {slot(1), FocusStep::Right, slot(6), "slots across"},
             {control(play::ControlName::Command1), FocusStep::Down, std::nullopt, "no grid"},
         }) {
        // Each case takes one step; std::nullopt means the focus has nowhere to go.
        EXPECT_EQ(play::focusStep(form(), c.from, c.step), c.to) << c.what;
    }
}

TEST_F(FocusTest, HiddenTilesOfTheLastStageTakeNoFocus) {
    // Six clicks on Command1 advance from stage 1 to stage 7.
    for (int stage = 2; stage <= 7; ++stage)
        session.click(control(play::ControlName::Command1));
    // Tiles 6 to 9 are hidden in stage 7, so Down from name tile 5 finds nothing, and slots stop
    // at 5 too.
    EXPECT_EQ(play::focusStep(form(), nameTile(5), FocusStep::Down), std::nullopt);
    EXPECT_EQ(play::focusStep(form(), slot(1), FocusStep::Right), slot(5));
    EXPECT_EQ(play::focusStep(form(), slot(0), FocusStep::Last), slot(5));
    EXPECT_FALSE(play::tileTakesFocus(form(), slot(6)));
    EXPECT_TRUE(play::tileTakesFocus(form(), slot(5)));
}

TEST_F(FocusTest, GridFocusMovesOnWhenItsTileEmpties) {
    // A tile still holding its name keeps the focus itself.
    EXPECT_EQ(play::focusInGrid(form(), nameTile(1)), nameTile(1));
    emptyTiles1And6And7();
    // Emptied tile 1 passes the focus on to tile 2. Tile 6 passes over emptied tile 7 to tile 8.
    EXPECT_EQ(play::focusInGrid(form(), nameTile(1)), nameTile(2));
    EXPECT_EQ(play::focusInGrid(form(), nameTile(6)), nameTile(8));
    // The last one emptied: the one before it.
    session.pointerMove(centre(nameTile(9)));
    // Tile 9 (digit 0, slot 9) and then tile 8 (digit 9) are emptied. With no later holder, tile 9
    // falls back to the nearest earlier one, tile 5.
    session.keyRelease({play::Key::Kind::MainRowDigit, 0});
    session.pointerMove(centre(nameTile(8)));
    session.keyRelease({play::Key::Kind::MainRowDigit, 9});
    EXPECT_EQ(play::focusInGrid(form(), nameTile(9)), nameTile(5));
    // Every name placed: no name tile takes the focus, every slot still does.
    for (const int i : {0, 2, 3, 4, 5}) {
        session.pointerMove(centre(nameTile(i)));
        session.keyRelease({play::Key::Kind::MainRowDigit, (i + 1) % 10});
    }
    EXPECT_EQ(play::focusInGrid(form(), nameTile(0)), std::nullopt);
    EXPECT_EQ(play::focusInGrid(form(), slot(9)), slot(9));
}

TEST_F(FocusTest, FocusLeavingATileStaysInItsGridOrGoesToNext) {
    const auto next = control(play::ControlName::Command1);
    // focusAfter keeps the focus in the grid while some tile there can hold it.
    EXPECT_EQ(session.focusAfter(nameTile(1)), nameTile(1));
    emptyTiles1And6And7();
    EXPECT_EQ(session.focusAfter(nameTile(1)), nameTile(2));
    EXPECT_EQ(session.focusAfter(slot(1)), slot(1));
    // Places every remaining name; with all ten correct the stage is scored, and focus leaving the
    // name grid goes to Command1.
    for (const int i : {0, 2, 3, 4, 5, 8, 9}) {
        session.pointerMove(centre(nameTile(i)));
        session.keyRelease({play::Key::Kind::MainRowDigit, (i + 1) % 10});
    }
    ASSERT_EQ(form().Label5.Caption, " 10問中 10問正解です");
    EXPECT_EQ(session.focusAfter(nameTile(9)), next);
}

}  // namespace
// The helper asks for the button after from, or before it when forward is false.
class ButtonFocusTest : public PlayTest {
protected:
    ControlRef next(play::ControlName from, bool forward = true) {
        return play::nextButtonFocus(form(), control(from), forward);
    }
};

// At the start the panel's three buttons are hidden.
TEST_F(ButtonFocusTest, TabGoesAlongTheShownButtonsAndRoundAgain) {
    using enum play::ControlName;
    // Tab runs Command1 to Command5 and wraps both ways; the hidden panel buttons are not in the
    // cycle.
    EXPECT_EQ(next(Command1).name, Command2);
    EXPECT_EQ(next(Command4).name, Command5);
    EXPECT_EQ(next(Command5).name, Command1);
    EXPECT_EQ(next(Command1, false).name, Command5);
    EXPECT_EQ(next(Command3, false).name, Command2);
}

TEST_F(ButtonFocusTest, TabPassesOverDisabledAndHiddenButtons) {
    using enum play::ControlName;
    // With Command3 and Command4 disabled, Tab from Command2 reaches Command5, and back.
    form().Command3.Enabled = false;
    form().Command4.Enabled = false;
    EXPECT_EQ(next(Command2).name, Command5);
    EXPECT_EQ(next(Command5, false).name, Command2);
    // Showing Command6 puts it after Command5 in the cycle.
    form().Command6.Visible = true;
    EXPECT_EQ(next(Command5).name, Command6);
}

TEST_F(ButtonFocusTest, TheOnlyButtonThatTakesTheFocusKeepsIt) {
    using enum play::ControlName;
    // With every button but Command1 disabled, both directions come back to Command1 itself.
    for (game::Control* button :
         {&form().Command2, &form().Command3, &form().Command4, &form().Command5})
        button->Enabled = false;
    EXPECT_EQ(next(Command1).name, Command1);
    EXPECT_EQ(next(Command1, false).name, Command1);
}

}  // namespace testing_support
