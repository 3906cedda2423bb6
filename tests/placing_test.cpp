// Moving names by drag and drop and by digit keys.
#include "board_fixture.h"

using namespace game;
using testing_support::BoardTest;

// The suites share one fixture and are named by what they check.
using PlacingTest = BoardTest;
using KeyTest = BoardTest;
using PointerMoveTest = BoardTest;
using OutsideInputTest = BoardTest;

namespace {

// Main-row digit codes are 48 plus the digit: key(1) is 49, key(0) is 48.
constexpr std::int16_t key(int digit) {
    return static_cast<std::int16_t>(48 + digit);
}
// Keypad digit codes start at 96: padKey(3) is 99, padKey(9) is 105.
constexpr std::int16_t padKey(int digit) {
    return static_cast<std::int16_t>(96 + digit);
}

// An emptied name tile has no caption, empty ink, cursor 0 so it cannot be dragged, and the name
// font size 11.
void expectEmptyNameTile(const Control& tile) {
    EXPECT_EQ(tile.Caption, "");
    EXPECT_EQ(tile.ForeColor, EmptyInk);
    EXPECT_EQ(tile.MousePointer, 0);
    EXPECT_EQ(tile.FontSize, 11);
}

// A slot without a name shows its number in empty ink at size 16, larger than a name's 11.
void expectSlotShowingNumber(const Control& slot, const std::string& number) {
    EXPECT_EQ(slot.Caption, number);
    EXPECT_EQ(slot.ForeColor, EmptyInk);
    EXPECT_EQ(slot.FontSize, 16);
}

// Any tile holding a name, whether a name tile or a slot, uses filled ink at size 11.
void expectFilled(const Control& tile, const std::string& name) {
    EXPECT_EQ(tile.Caption, name);
    EXPECT_EQ(tile.ForeColor, FilledInk);
    EXPECT_EQ(tile.FontSize, 11);
}

}  // namespace

TEST_F(PlacingTest, DropOntoAnEmptySlotMovesTheNameAndDisablesHints) {
    startInOrder();
    // Tiles count from 0 and books from 1, so name tile 3 carries book 4 into slot 5. Status[1],
    // the filled count, then recounts to 1.
    form.Label2_DragDrop(5, form.Label1[3]);

    expectFilled(form.Label2[5], book(4));
    expectEmptyNameTile(form.Label1[3]);
    EXPECT_FALSE(form.Command3.Enabled);
    EXPECT_FALSE(form.Command4.Enabled);
    EXPECT_EQ(form.Status[1], 1);
}

// Drops that must move nothing; only a drop onto a slot disables the hints.
TEST_F(PlacingTest, RejectedDropsMoveNothing) {
    // ontoSlot picks which drop handler runs, and sourceIsSlot with source picks the dragged
    // control. prepareFilledSlot3 first moves name tile 0 into slot 3, leaving that slot filled
    // and that tile empty.
    struct Case {
        const char* what;
        bool ontoSlot;
        int target;
        bool sourceIsSlot;
        int source;
        bool prepareFilledSlot3;
    };
    for (const Case& c : {
             Case{"name tile onto itself", false, 2, false, 2, false},
             Case{"slot onto itself", true, 2, true, 2, false},
             Case{"empty slot onto empty slot", true, 4, true, 2, false},
             Case{"empty slot onto name tile", false, 4, true, 2, false},
             Case{"name onto a filled slot", true, 3, false, 4, true},
             Case{"name onto a filled name tile", false, 5, false, 4, false},
             Case{"empty name tile onto slot", true, 6, false, 0, true},
             Case{"empty slot onto an empty name tile", false, 0, true, 2, true},
         }) {
        SCOPED_TRACE(c.what);
        startInOrder();
        if (c.prepareFilledSlot3) form.Label2_DragDrop(3, form.Label1[0]);
        // Hints are forced on so the checks below can tell whether the drop turned them off.
        form.Command3.Enabled = form.Command4.Enabled = true;
        // Copies of both tile arrays, taken after any preparation, are the baseline every field is
        // compared with.
        const auto names = std::pair{form.Label1, form.Label2};
        const auto filled = form.Status[1];

        Control& source = c.sourceIsSlot ? form.Label2[c.source] : form.Label1[c.source];
        if (c.ontoSlot) {
            form.Label2_DragDrop(static_cast<std::int16_t>(c.target), source);
        } else {
            form.Label1_DragDrop(static_cast<std::int16_t>(c.target), source);
        }

        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(form.Label1[i].Caption, names.first[i].Caption);
            EXPECT_EQ(form.Label1[i].ForeColor, names.first[i].ForeColor);
            EXPECT_EQ(form.Label2[i].Caption, names.second[i].Caption);
            EXPECT_EQ(form.Label2[i].ForeColor, names.second[i].ForeColor);
            EXPECT_EQ(form.Label2[i].FontSize, names.second[i].FontSize);
        }
        EXPECT_EQ(form.Command3.Enabled, !c.ontoSlot);
        EXPECT_EQ(form.Command4.Enabled, !c.ontoSlot);
        // The filled count is compared only for drops onto name tiles; this test leaves it
        // unchecked for slot drops.
        if (!c.ontoSlot) {
            EXPECT_EQ(form.Status[1], filled);
        }
    }
}

TEST_F(PlacingTest, SlotGivingUpItsNameShowsItsNumberAgain) {
    struct Case {
        const char* what;
        int stage;
        bool toSlot;
        const char* number;
    };
    // The number a slot shows is 10 × (stage − 1) + slot + 1. Stage 2, slot 4 gives 10 + 4 + 1 =
    // 15; stage 7, slot 2 gives 60 + 2 + 1 = 63.
    for (const Case& c : {Case{"stage 2, slot 4 onto a name tile", 2, false, "15"},
                          Case{"stage 2, slot 4 onto another slot", 2, true, "15"},
                          Case{"stage 7, slot 2 onto another slot", 7, true, "63"},
                          Case{"stage 7, slot 2 onto a name tile", 7, false, "63"}}) {
        SCOPED_TRACE(c.what);
        goToStage(c.stage);
        // Stage 7 uses slot 2, which stays within the tiles that stage still shows.
        const int slot = c.stage == 7 ? 2 : 4;
        const std::string name = form.Label1[1].Caption;
        form.Label2_DragDrop(static_cast<std::int16_t>(slot), form.Label1[1]);
        // Hints are turned back on after the first drop so the second drop's effect on them can be
        // seen.
        form.Command3.Enabled = true;

        if (c.toSlot) {
            form.Label2_DragDrop(0, form.Label2[slot]);
            expectFilled(form.Label2[0], name);
        } else {
            form.Label1_DragDrop(1, form.Label2[slot]);
            expectFilled(form.Label1[1], name);
            EXPECT_TRUE(form.Command3.Enabled) << "a drop on a name tile leaves the hints";
        }
        // Wherever the name goes, the vacated slot reverts to its number and loses its drag
        // cursor.
        expectSlotShowingNumber(form.Label2[slot], c.number);
        EXPECT_EQ(form.Label2[slot].MousePointer, 0);
    }
}

TEST_F(PlacingTest, NameMovesBetweenNameTilesWithoutARecount) {
    startInOrder();
    form.Label2_DragDrop(0, form.Label1[0]);  // tile 0 now empty, filled count 1
    form.Label1_DragDrop(0, form.Label2[0]);  // back again: count stays 1
    EXPECT_EQ(form.Status[1], 1);
    // Empties name tile 4 so the next drop has a free name tile to land in.
    form.Label2_DragDrop(0, form.Label1[4]);
    form.Command3.Enabled = true;

    // Name tile to name tile: book 1 lands in emptied tile 4. No slot changes, so neither the
    // count nor the hints move.
    form.Label1_DragDrop(4, form.Label1[0]);
    expectFilled(form.Label1[4], book(1));
    expectEmptyNameTile(form.Label1[0]);
    EXPECT_EQ(form.Status[1], 1);
    EXPECT_TRUE(form.Command3.Enabled);
}

TEST_F(KeyTest, DigitsOfBothRowsNameTheSlot) {
    struct Case {
        std::int16_t code;
        int slot;
    };
    // Main-row 1 to 9 name slots 0 to 8, and 0 names slot 9. Keypad digits map the same way.
    for (const Case& c : {Case{key(1), 0}, Case{key(3), 2}, Case{key(9), 8}, Case{key(0), 9},
                          Case{padKey(3), 2}, Case{padKey(0), 9}, Case{padKey(9), 8}}) {
        SCOPED_TRACE(c.code);
        startInOrder();
        // The pointer over name tile 4 makes book 5 the name the key moves.
        form.Label1_MouseMove(4);
        form.Form_KeyUp(c.code, 1);  // Shift is never looked at

        // Status[4] records the slot the last digit named.
        EXPECT_EQ(form.Status[4], c.slot);
        expectFilled(form.Label2[c.slot], book(5));
        expectEmptyNameTile(form.Label1[4]);
        EXPECT_FALSE(form.Command3.Enabled || form.Command4.Enabled);
        EXPECT_EQ(form.Status[1], 1);
    }
}

TEST_F(KeyTest, OntoAFilledSlotMovesNothingButStillDisablesHintsAndRecounts) {
    startInOrder();
    keyPlace(0, 2);
    form.Command3.Enabled = form.Command4.Enabled = true;
    // A wrong count is planted so the recount shows: it comes back as 1, the slots actually
    // filled.
    form.Status[1] = 7;

    // Slot 2 already holds book 1, so book 5 stays on tile 4.
    keyPlace(4, 2);

    expectFilled(form.Label2[2], book(1));
    expectFilled(form.Label1[4], book(5));
    EXPECT_FALSE(form.Command3.Enabled || form.Command4.Enabled);
    EXPECT_EQ(form.Status[1], 1);
}

TEST_F(KeyTest, WithPointerOverAnEmptyNameTileMovesNothingButDisablesHints) {
    startInOrder();
    keyPlace(0, 0);
    form.Command3.Enabled = form.Command4.Enabled = true;
    form.Status[1] = 7;

    // Tile 0 was emptied above, so nothing reaches slot 5, which keeps its number 6.
    keyPlace(0, 5);

    expectEmptyNameTile(form.Label1[0]);
    expectSlotShowingNumber(form.Label2[5], "6");
    EXPECT_FALSE(form.Command3.Enabled || form.Command4.Enabled);
    EXPECT_EQ(form.Status[1], 1) << "the recount runs all the same";
}

TEST_F(KeyTest, WithPointerOverASlotTakesTheNameBack) {
    startInOrder();
    keyPlace(0, 4);  // book 1 into slot 4; tile 0 empty
    form.Command3.Enabled = true;

    // With the pointer over a slot, the digit names the name tile to return to. Key 1 is tile 0,
    // where book 1 came from.
    form.Label2_MouseMove(4);
    form.Form_KeyUp(key(1), 0);

    expectFilled(form.Label1[0], book(1));
    // The returned name gets the drag cursor 99 back.
    EXPECT_EQ(form.Label1[0].MousePointer, 99);
    expectSlotShowingNumber(form.Label2[4], "5");
    EXPECT_EQ(form.Label2[4].MousePointer, 0);
    EXPECT_TRUE(form.Command3.Enabled);
    EXPECT_EQ(form.Status[1], 1) << "taking a name back does not recount";
}

TEST_F(KeyTest, WithPointerOverAnEmptySlotTakesNothingBack) {
    startInOrder();
    keyPlace(0, 4);  // tile 0 empty, the key target for key 1
    form.Label2_MouseMove(6);
    // Key 1 names tile 0 again, but slot 6 is empty, so nothing returns and slot 4 keeps book 1.
    form.Form_KeyUp(key(1), 0);

    expectEmptyNameTile(form.Label1[0]);
    expectSlotShowingNumber(form.Label2[6], "7");
    expectFilled(form.Label2[4], book(1));
}

TEST_F(KeyTest, OtherKeysAndKeysWithNothingHoveredPlaceNothing) {
    startInOrder();
    const auto before = std::pair{form.Label1, form.Label2};

    form.Form_KeyUp(key(3), 0);  // no tile under the pointer yet: only the target is set
    EXPECT_EQ(form.Status[4], 2);
    form.Label1_MouseMove(1);
    // 47, 58, 95 and 106 sit just outside the two digit ranges, 111 and 114 beside the F1 and F2
    // codes (112, 113), and the rest reach the int16 extremes. None moves a name or changes the
    // target, which stays 2.
    for (const int code : {13, 37, 65, 47, 58, 95, 106, 111, 114, -1, 32767, -32768}) {
        form.Form_KeyUp(static_cast<std::int16_t>(code), 0);
    }
    EXPECT_EQ(form.Status[4], 2);
    EXPECT_TRUE(form.Command3.Enabled && form.Command4.Enabled);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form.Label1[i].Caption, before.first[i].Caption);
        EXPECT_EQ(form.Label2[i].Caption, before.second[i].Caption);
    }

    form.Label2_MouseMove(3);  // slot 3 is empty: nothing to take back, hints untouched
    form.Form_KeyUp(key(1), 0);
    EXPECT_TRUE(form.Command3.Enabled);
}

TEST_F(KeyTest, SevenToZeroMoveNothingInTheLastStage) {
    goToStage(7);
    // Keys 7, 8, 9 and 0 name slots 6 to 9, hidden in stage 7. Then hidden tiles 6 to 9 are
    // hovered and key 1 tried on slot 0. Nothing moves either way.
    for (const int digit : {7, 8, 9, 0}) {
        form.Label1_MouseMove(0);
        form.Form_KeyUp(key(digit), 0);
        form.Label1_MouseMove(static_cast<std::int16_t>(digit == 0 ? 9 : digit - 1));
        form.Form_KeyUp(key(1), 0);
    }
    // Each shown name tile still holds its own name, taken from Texts entry i + 1.
    for (int i = 0; i < 6; ++i)
        expectFilled(form.Label1[i], form.Texts[i + 1]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.Label2[i].ForeColor, EmptyInk);
}

// Taking a name back from a slot involves only tiles in play: not a hidden name tile as
// the key target, nor a slot that the pointer crossed in stage 6 and that is now hidden.
TEST_F(KeyTest, TakesNothingBackToOrFromHiddenTilesInTheLastStage) {
    // Slot 8 is hovered while stage 6 still shows it. Stage 7 then hides it, so the hover rests on
    // a hidden slot.
    goToStage(6);
    form.Label2_MouseMove(8);
    nextStageInOrder();
    form.Label2_DragDrop(0, form.Label1[0]);  // a drop leaves the hover on slot 8
    ASSERT_EQ(form.Status[5], 8);

    // Key 1 with the hover on hidden slot 8 must not return anything to tile 0. Keys 7 to 0 over
    // slot 0 name the hidden tiles 6 to 9 as return targets.
    form.Form_KeyUp(key(1), 0);
    form.Label2_MouseMove(0);
    for (const int digit : {7, 8, 9, 0})
        form.Form_KeyUp(key(digit), 0);

    expectFilled(form.Label2[0], book(1));
    expectEmptyNameTile(form.Label1[0]);
    for (int i = 6; i < 10; ++i) {
        EXPECT_FALSE(form.Label1[i].Visible);
        EXPECT_EQ(form.Label1[i].Caption, form.Texts[i + 1]) << "stage 6 names stay hidden";
    }
}

TEST_F(PlacingTest, FilledCountKeepsItsValueAfterANameIsTakenBack) {
    startInOrder();
    form.Label2_DragDrop(0, form.Label1[0]);
    form.Label1_DragDrop(0, form.Label2[0]);
    EXPECT_EQ(form.Status[1], 1);

    keyPlace(0, 0);
    form.Label2_MouseMove(0);
    form.Form_KeyUp(key(1), 0);
    // Taking back never recounts, so the count stays 1 though every slot is now empty, as the ink
    // check below confirms.
    EXPECT_EQ(form.Status[1], 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.Label2[i].ForeColor, EmptyInk);
}

TEST_F(PlacingTest, FullStageIsScoredOnceAndThenClosed) {
    // Runs once filling all ten slots by keys and once by drops, each from a fresh start.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "keys" : "drops");
        startInOrder();
        for (int s = 0; s < 10; ++s) {
            if (byKey) {
                keyPlace(s, s);
            } else {
                form.Label2_DragDrop(static_cast<std::int16_t>(s), form.Label1[s]);
            }
        }
        // Ten names in their own slots score 10 in the first stage's entry, and the stage closes.
        EXPECT_EQ(form.StageScore[1], 10);
        EXPECT_FALSE(form.stageOpen());

        // Nothing moves in a closed stage, and it is never scored again.
        form.Label1_DragDrop(0, form.Label2[0]);
        form.Label2_MouseMove(1);
        form.Form_KeyUp(key(1), 0);
        keyPlace(0, 0);
        form.Label2_DragDrop(2, form.Label2[3]);
        EXPECT_EQ(form.StageScore[1], 10);
        EXPECT_EQ(form.Status[2], 10);
        expectFilled(form.Label2[0], book(1));
        expectFilled(form.Label2[1], book(2));
        EXPECT_EQ(form.Status[1], 10);
    }
}

TEST_F(PlacingTest, GivesEveryNamedTileItsCursorBack) {
    startInOrder();
    form.Label1[6].MousePointer = 0;          // left from an earlier stage
    form.Label2_DragDrop(3, form.Label2[2]);  // an empty slot: nothing moves
    // Even a drop that moves nothing gives cursor 99 back to every name tile holding a name.
    EXPECT_EQ(form.Label1[6].MousePointer, 99);

    form.Label1[6].MousePointer = 0;
    form.Label2[1].MousePointer = 0;
    keyPlace(1, 1);
    EXPECT_EQ(form.Label1[6].MousePointer, 99);
    EXPECT_EQ(form.Label1[1].MousePointer, 0) << "an empty name tile keeps its pointer";
    EXPECT_EQ(form.Label2[1].MousePointer, 0) << "slots are never refreshed";
}

TEST_F(PointerMoveTest, OverATileSetsTheHoverAndHidesThePanelButtons) {
    startInOrder();
    form.Label4_MouseMove();
    EXPECT_TRUE(form.Command6.Visible && form.Command7.Visible);
    form.Label1_MouseMove(7);
    EXPECT_FALSE(form.Command6.Visible || form.Command7.Visible);
    // Status[3] becomes 1 over a name tile and 2 over a slot, and Status[5] takes the tile's
    // index.
    EXPECT_EQ(form.Status[3], 1);
    EXPECT_EQ(form.Status[5], 7);

    form.Label4_MouseMove();
    form.Label2_MouseMove(3);
    EXPECT_FALSE(form.Command6.Visible || form.Command7.Visible);
    EXPECT_EQ(form.Status[3], 2);
    EXPECT_EQ(form.Status[5], 3);

    form.Form_MouseMove();  // the hover stays on the last tile
    EXPECT_EQ(form.Status[3], 2);
    EXPECT_EQ(form.Status[5], 3);
}

TEST_F(OutsideInputTest, OutOfRangeIndexesChangeNothing) {
    startInOrder();
    const auto before = std::pair{form.Label1, form.Label2};
    // One below the range, one above, and the largest int16 are each tried on all four handlers.
    // Status[3] still 0 shows no hover was recorded.
    for (const std::int16_t index : {-1, 10, 32767}) {
        form.Label2_DragDrop(index, form.Label1[0]);
        form.Label1_DragDrop(index, form.Label2[0]);
        form.Label1_MouseMove(index);
        form.Label2_MouseMove(index);
    }
    EXPECT_EQ(form.Status[3], 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form.Label1[i].Caption, before.first[i].Caption);
        EXPECT_EQ(form.Label2[i].Caption, before.second[i].Caption);
    }
}
