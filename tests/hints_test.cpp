// "ヒント１" and "ヒント２", and the guarantee that a hint never copies or loses a name.
#include <map>

#include "board_fixture.h"

using namespace game;
using testing_support::BoardTest;
using HintsTest = BoardTest;

namespace {

// Every name shown on the visible board, with how often it stands there.
std::map<std::string, int> namesOnBoard(const Form17& form) {
    // Counts each name caption on the visible tiles of both rows; captions that hold no name, such
    // as slot numbers, are not counted.
    std::map<std::string, int> seen;
    for (const auto* tiles : {&form.Label1, &form.Label2}) {
        for (const Control& tile : *tiles) {
            if (tile.Visible && Form17::holdsName(tile)) ++seen[tile.Caption];
        }
    }
    return seen;
}

// The expected map holds each of the stage's books once. A copied name shows as a count of 2, a
// lost one as a missing key, and any extra name also fails the comparison.
void expectEveryBookOnce(const Form17& form) {
    // The catalogue's stage index is Order[0] less one.
    const int stage = form.Order[0] - 1;
    std::map<std::string, int> expected;
    for (int k = 1; k <= BookCatalogue::stageSize(stage); ++k)
        expected[std::string(BookCatalogue::name(stage, k))] = 1;
    EXPECT_EQ(namesOnBoard(form), expected);
}

}  // namespace

TEST_F(HintsTest, FirstHintRevealsTheFirstAndLastBooks) {
    form.Form_Load();  // a real shuffle: the hints must find the dealt tiles
    // Order[k] - 1 is the name tile that the shuffle dealt book k to.
    const int tileOfFirst = form.Order[1] - 1;
    const int tileOfLast = form.Order[10] - 1;
    const auto pointer = form.Label1[tileOfFirst].MousePointer;
    // Set before the press so the test can show that the hint leaves it as it was.
    form.Status[1] = 3;

    form.Command3_Click();

    // The first hint fills slots 0 and 9, the first and last of the stage's ten books, and empties
    // their tiles.
    EXPECT_EQ(form.Label2[0].Caption, "創世記");
    EXPECT_EQ(form.Label2[9].Caption, "サムエル記第二");
    for (const int s : {0, 9}) {
        EXPECT_EQ(form.Label2[s].ForeColor, FilledInk);
        EXPECT_EQ(form.Label2[s].FontSize, 11);
        EXPECT_EQ(form.Label2[s].BackColor, OpenSlotBack);
    }
    for (const int t : {tileOfFirst, tileOfLast}) {
        EXPECT_EQ(form.Label1[t].Caption, "");
        EXPECT_EQ(form.Label1[t].ForeColor, EmptyInk);
    }
    EXPECT_EQ(form.Label1[tileOfFirst].MousePointer, pointer) << "a hint changes no cursor";
    // Slots 1 to 8 keep their number captions, "2" to "9".
    for (int s = 1; s < 9; ++s)
        EXPECT_EQ(form.Label2[s].Caption, std::to_string(s + 1));
    EXPECT_EQ(form.Status[1], 3);
    // A hint scores nothing: the score line still reads zero.
    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    EXPECT_TRUE(form.Command3.Enabled && form.Command4.Enabled);
    expectEveryBookOnce(form);

    // The second hint fills slots 4 and 5.
    form.Command4_Click();
    EXPECT_EQ(form.Label2[4].Caption, "申命記");
    EXPECT_EQ(form.Label2[5].Caption, "ヨシュア記");
    expectEveryBookOnce(form);
}

TEST_F(HintsTest, SecondHintInTheLastStageRevealsThreeBooks) {
    goToStage(7);
    form.Command4_Click();
    const std::map<int, std::string> revealed = {{0, "ペテロ第二"}, {5, "啓示"}, {3, "ヨハネ第三"}};
    // The last stage plays six slots, numbered 61 to 66 while empty.
    for (int s = 0; s < 6; ++s) {
        if (revealed.contains(s)) {
            EXPECT_EQ(form.Label2[s].Caption, revealed.at(s));
        } else {
            EXPECT_EQ(form.Label2[s].Caption, std::to_string(61 + s));
        }
    }
    int emptied = 0;
    // Exactly three of the six name tiles in play are emptied, one for each revealed book.
    for (int i = 0; i < 6; ++i)
        emptied += form.Label1[i].ForeColor == EmptyInk;
    EXPECT_EQ(emptied, 3);
    expectEveryBookOnce(form);
}

TEST_F(HintsTest, FirstHintInTheLastStageRevealsTheFirstAndSixthBooks) {
    goToStage(7);
    form.Command3_Click();
    for (int s = 0; s < 6; ++s) {
        const bool revealed = s == 0 || s == 5;
        EXPECT_EQ(form.Label2[s].Caption, revealed ? book(s + 1) : std::to_string(61 + s));
        EXPECT_EQ(form.Label2[s].ForeColor, revealed ? FilledInk : EmptyInk);
    }
    EXPECT_EQ(form.Label2[0].Caption, "ペテロ第二");
    EXPECT_EQ(form.Label2[5].Caption, "啓示");
    EXPECT_EQ(form.Label2[9].Caption, "70") << "the hidden tenth slot is no target";
    expectEveryBookOnce(form);
}

TEST_F(HintsTest, RepeatedPressesChangeNothing) {
    startInOrder();
    form.Command4_Click();
    // Copies both tile arrays, so the later presses are compared with the board as it stood.
    const auto afterFirst = std::pair{form.Label1, form.Label2};
    form.Command4_Click();
    form.Command3_Click();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form.Label1[i].Caption, afterFirst.first[i].Caption);
        EXPECT_EQ(form.Label1[i].ForeColor, afterFirst.first[i].ForeColor);
        EXPECT_EQ(form.Label2[i].Caption, afterFirst.second[i].Caption);
        EXPECT_EQ(form.Label2[i].ForeColor, afterFirst.second[i].ForeColor);
    }
}

TEST_F(HintsTest, HintedSlotsAreScoredLikeAnyOther) {
    startInOrder();
    form.Command4_Click();
    // The second hint has filled slots 0, 4, 5 and 9; placing the other six completes the stage,
    // and the full 10 shows that the hinted slots count.
    for (const int s : {1, 2, 3, 6, 7, 8})
        keyPlace(tileShowing(book(s + 1)), s);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(form.Label2[s].BackColor, RightBack);
    EXPECT_EQ(form.StageScore[1], 10);
}

// Names moved between two presses: the second press takes each book from where it
// stands now, so no book is copied and none is lost.
TEST_F(HintsTest, AfterNamesWereMovedNeverCopyOrLoseABook) {
    struct Case {
        const char* what;
        int takeBackFromSlot;       // slot whose hinted book goes back...
        int ontoEmptiedTileOfBook;  // ...onto the tile the hint emptied for this book
        int bookNowInSlot0;         // after "ヒント１"
    };
    for (const Case& c : {Case{"book 1 back onto book 5's tile", 0, 5, 1},
                          Case{"book 5 back onto book 1's tile", 4, 1, 1}}) {
        SCOPED_TRACE(c.what);
        fresh();
        form.Form_Load();
        form.Command4_Click();
        // The tile the shuffle dealt that book to, which the second hint emptied.
        const int tile = form.Order[c.ontoEmptiedTileOfBook] - 1;
        // Drags the hinted book out of its slot onto that empty name tile, so it no longer stands
        // where it was dealt.
        form.Label1_DragDrop(static_cast<std::int16_t>(tile), form.Label2[c.takeBackFromSlot]);
        // The first hint must still be enabled, or the press below would test nothing.
        ASSERT_TRUE(form.Command3.Enabled);

        form.Command3_Click();

        expectEveryBookOnce(form);
        EXPECT_EQ(form.Label2[0].Caption, book(c.bookNowInSlot0));
        EXPECT_EQ(form.Label2[0].ForeColor, FilledInk);
        // The first hint reveals slots 0 and 9 only, so book 5 stays on its new tile and slot 4
        // shows its number again.
        if (c.takeBackFromSlot == 4) {
            EXPECT_EQ(form.Label1[tile].Caption, book(5)) << "book 5 stays on its new tile";
            EXPECT_EQ(form.Label2[4].Caption, "5");
        } else {
            EXPECT_EQ(form.Label1[tile].Caption, "") << "book 1 left the tile for its slot";
        }
    }
}

TEST_F(HintsTest, TakeABookMovedToAnotherNameTile) {
    startInOrder();
    form.Command3_Click();                    // tiles 0 and 9 now empty
    form.Label1_DragDrop(0, form.Label1[4]);  // book 5 moves onto tile 0
    // The second hint finds book 5 on tile 0, where it now stands rather than on tile 4 where it
    // was dealt, and empties tile 0.
    form.Command4_Click();
    EXPECT_EQ(form.Label2[4].Caption, book(5));
    EXPECT_EQ(form.Label1[0].Caption, "");
    EXPECT_EQ(form.Label1[0].ForeColor, EmptyInk);
    // Tile 4 was already emptied by the drag.
    EXPECT_EQ(form.Label1[4].Caption, "");
    expectEveryBookOnce(form);
}
