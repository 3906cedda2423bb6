// Start-up, stage set-up and the shuffle.
#include <algorithm>
#include <random>

#include "board_fixture.h"
#include "game/numbers.h"

using namespace game;
using testing_support::BoardTest;

// The suites share one fixture and are named by what they check.
using SetUpTest = BoardTest;
using ShuffleTest = BoardTest;
using testing_support::ScriptedPlatform;

namespace {

// Returns Order[1] to Order[n]. Order[0] is left out because it holds the stage the next set-up
// deals.
std::vector<int> positions(const Form17& form, int n) {
    return std::vector<int>(form.Order.begin() + 1, form.Order.begin() + 1 + n);
}

// Order[k] is the position dealt to book k of the stage. That position must lie in 1..n and show
// the book's name both in Texts, counted from 1, and on name tile p - 1, counted from 0.
void expectStageDealt(const Form17& form, int stage) {
    const int n = BookCatalogue::stageSize(stage);
    for (int k = 1; k <= n; ++k) {
        const int p = form.Order[k];
        ASSERT_GE(p, 1);
        ASSERT_LE(p, n);
        EXPECT_EQ(form.Texts[p], BookCatalogue::name(stage, k));
        EXPECT_EQ(form.Label1[p - 1].Caption, BookCatalogue::name(stage, k));
    }
}

}  // namespace

// Form_Load reseeds once and deals stage 1, which leaves Order[0] at 2 for the next set-up.
TEST_F(SetUpTest, StartUpDealsStageOneWithoutABeep) {
    form.Form_Load();

    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    EXPECT_EQ(form.Label3.Caption, " 1番目の書から 10番目の書まで");
    EXPECT_EQ(form.Label6.Caption, "");
    EXPECT_EQ(form.Order[0], 2);
    EXPECT_TRUE(form.KeyPreview);
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(platform.reseeds, 1);
    for (const int status : {1, 3, 4, 5})
        EXPECT_EQ(form.Status[status], 0);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.Label2[i].Caption, std::to_string(i + 1));
        EXPECT_EQ(form.Label2[i].ForeColor, EmptyInk);
        EXPECT_EQ(form.Label2[i].FontSize, 16);
        EXPECT_EQ(form.Label1[i].ForeColor, FilledInk);
        EXPECT_EQ(form.Label1[i].FontSize, 11);
        EXPECT_TRUE(form.Label1[i].FontBold && form.Label2[i].FontBold);
        EXPECT_TRUE(form.Label1[i].Visible && form.Label2[i].Visible);
    }
    EXPECT_TRUE(form.stageOpen());
    expectStageDealt(form, 1);
}

// The worked example: after draws 4, 7, 4, 7, 7 the pointer stands at position 2, with
// 4 at position 1 and the rejected 7 still at position 3. The draws that follow show
// where the pointer was.
TEST_F(ShuffleTest, StepsBackOnClashesExactlyAsTheWorkedExample) {
    // Five draws reach the worked example. The nine that follow fill positions 2 to 10, which is
    // why the 1 lands at position 2.
    platform.queuePositions({4, 7, 4, 7, 7, /* pointer at 2: */ 1, 7, 2, 3, 5, 6, 8, 9, 10}, 10);
    form.Form_Load();

    EXPECT_TRUE(platform.scriptUsedUp());
    // 5 + 9 = 14 draws: the script is used up and the fallback generator is never reached.
    EXPECT_EQ(platform.drawsTaken, 14);
    EXPECT_EQ(positions(form, 10), (std::vector<int>{4, 1, 7, 2, 3, 5, 6, 8, 9, 10}));
    expectStageDealt(form, 1);
}

struct LeftoverCase {
    const char* name;
    int stage;
    std::vector<int> leftover;  // Order(1) to Order(10) before the set-up
    std::vector<int> draws;     // as positions 1..n
    std::vector<int> expected;  // Order(1) to Order(10) after it

    friend void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }
};

class ShuffleLeftoverTest : public BoardTest, public ::testing::WithParamInterface<LeftoverCase> {};

// Values an earlier stage left behind count as clashes too; positions past the stage
// size are neither compared nor written.
TEST_P(ShuffleLeftoverTest, DrawsAgainstWhatEarlierStagesLeft) {
    const LeftoverCase& c = GetParam();
    form.Form_Load();
    // Order[0] names the stage Command1_Click deals, so setting it here deals c.stage over the
    // leftover values. Afterwards it reads c.stage + 1.
    form.Order[0] = static_cast<std::int16_t>(c.stage);
    for (int i = 0; i < 10; ++i)
        form.Order[i + 1] = static_cast<std::int16_t>(c.leftover[i]);
    const int n = BookCatalogue::stageSize(c.stage);
    // Draws are scaled to the stage size n, which is 6 on the last stage, not to the ten array
    // slots.
    platform.queuePositions(c.draws, n);
    // Form_Load has already drawn for stage 1, so only the draws after this count are compared
    // with the script.
    const int before = platform.drawsTaken;

    form.Command1_Click();

    EXPECT_TRUE(platform.scriptUsedUp());
    EXPECT_EQ(platform.drawsTaken - before, static_cast<int>(c.draws.size()));
    EXPECT_EQ(positions(form, 10), c.expected);
    EXPECT_EQ(form.Order[0], c.stage + 1);
    expectStageDealt(form, c.stage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShuffleLeftoverTest,
    ::testing::Values(
        // 7 at position 6 meets the 7 still at position 7 and steps back to 5.
        LeftoverCase{"TenAfterTen",
                     2,
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                     {5, 2, 3, 1, 4, 7, 6, 7, 8, 9, 10},
                     {5, 2, 3, 1, 4, 6, 7, 8, 9, 10}},
        // 6 at position 2 meets the 6 left at position 5; positions 7 to 10 stay.
        LeftoverCase{"LastStageAfterSixth",
                     7,
                     {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                     {3, 6, 1, 2, 4, 6, 5},
                     {3, 1, 2, 4, 6, 5, 4, 3, 2, 1}},
        // Four stage-6 values behind a stage-7 permutation: 10 at position 2 meets the
        // 10 left at position 10, and 9 at position 10 meets the draw at position 1.
        LeftoverCase{"TenAfterLastStage",
                     1,
                     {2, 1, 4, 3, 6, 5, 7, 8, 9, 10},
                     {9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                     {9, 1, 2, 3, 4, 5, 6, 7, 8, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the array held before, any uniform draws end in a permutation.
TEST_F(ShuffleTest, AlwaysEndsInAPermutation) {
    const std::vector<std::vector<int>> earlier = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 1, 2, 10, 4, 6, 5, 9, 7, 8},
        {6, 2, 1, 4, 3, 5, 7, 10, 9, 8},
    };
    // Each seed and stage gets a fresh platform with an empty script, so every draw comes from
    // that seed's generator: 200 × 7 = 1400 set-ups.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (int stage = 1; stage <= 7; ++stage) {
            ScriptedPlatform p(seed);
            Form17 f(p);
            f.Order[0] = static_cast<std::int16_t>(stage);
            // The seed picks one of the three earlier arrays in turn, the all-zero one included.
            const auto& before = earlier[seed % earlier.size()];
            for (int i = 0; i < 10; ++i)
                f.Order[i + 1] = static_cast<std::int16_t>(before[i]);
            f.Command1_Click();

            const int n = BookCatalogue::stageSize(stage);
            // Once sorted, the first n positions must read 1 to n, each exactly once.
            std::vector<int> got = positions(f, n);
            std::sort(got.begin(), got.end());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(got[i], i + 1) << "seed " << seed;
            // Positions after n must keep what was there before. Only the last stage, with n = 6,
            // has any.
            for (int i = n + 1; i <= 10; ++i)
                ASSERT_EQ(f.Order[i], before[i - 1]);
            ASSERT_EQ(f.Order[0], stage + 1);
        }
    }
}

// A platform that breaks its promise of draws in [0, 1) must not push an index out of
// its array: the draw is held to the nearest position.
TEST_F(ShuffleTest, DrawsOutsideTheUnitIntervalStayOnTheBoard) {
    // Four scripted draws come first, then the generator; whatever these give, the result must
    // still be a permutation.
    platform.queueDraws({-0.5, 1.0, 7.0, std::numeric_limits<double>::quiet_NaN()});
    form.Form_Load();
    std::vector<int> got = positions(form, 10);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first draw, -0.5, falls below the board and lands on position 1, so book 1 goes there.
    EXPECT_EQ(form.Order[1], 1);
}

TEST_F(SetUpTest, NextWalksThroughTheStagesWithTheirCaptions) {
    struct Expect {
        int stage;
        const char* range;
        const char* score;
    };
    startInOrder();
    for (const Expect& e : {Expect{2, " 11番目の書から 20番目の書まで", " 10問中 0問正解です"},
                            Expect{3, " 21番目の書から 30番目の書まで", " 20問中 0問正解です"},
                            Expect{6, " 51番目の書から 60番目の書まで", " 50問中 0問正解です"},
                            Expect{7, " 61番目の書から66番目の書まで", " 60問中 0問正解です"}}) {
        // Order[0] - 1 is the stage last dealt, so this clicks Next until stage e.stage is on the
        // board.
        while (form.Order[0] - 1 != e.stage)
            form.Command1_Click();
        SCOPED_TRACE(e.stage);
        EXPECT_EQ(form.Label3.Caption, e.range);
        // Before stage s is scored, the score line counts the 10 * (s - 1) questions of the
        // earlier stages, for example 60 for stage 7.
        EXPECT_EQ(form.Label5.Caption, e.score);
        // Slot numbers run on from the earlier stages, so stage 7's first slot is 61.
        EXPECT_EQ(form.Label2[0].Caption, std::to_string(10 * (e.stage - 1) + 1));
        expectStageDealt(form, e.stage);
    }
    EXPECT_EQ(platform.beeps, 0);
    // Seven set-ups, for stages 1 to 7, each reseed once, and none of them is a restart.
    EXPECT_EQ(platform.reseeds, 7);
}

TEST_F(SetUpTest, LastStageHidesTheSpareTilesAndLeavesTheirState) {
    goToStage(6);
    // A tile emptied on stage 6 must still be empty once stage 7 hides it.
    form.Label1[7].Caption = "";  // an emptied tile keeps its empty caption
    form.Label1[7].ForeColor = EmptyInk;
    const auto texts = form.Texts;
    const auto order = form.Order;

    form.Command1_Click();

    // Order[0] reads 8, one past the last stage.
    EXPECT_EQ(form.Order[0], 8);
    EXPECT_EQ(form.stageSize(), 6);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool shown = i < 6;
        EXPECT_EQ(form.Label1[i].Visible, shown);
        EXPECT_EQ(form.Label2[i].Visible, shown);
        // Hidden slots are renumbered too (61 + i), while hidden tiles keep their texts, order
        // entries and captions.
        EXPECT_EQ(form.Label2[i].Caption, std::to_string(61 + i));
        EXPECT_EQ(form.Label2[i].ForeColor, EmptyInk);
        EXPECT_EQ(form.Label1[i].ForeColor, FilledInk);
        if (!shown) {
            EXPECT_EQ(form.Texts[i + 1], texts[i + 1]);
            EXPECT_EQ(form.Order[i + 1], order[i + 1]);
            // Tile 7 is left out of the caption check because its caption was emptied above.
            if (i != 7) {
                EXPECT_EQ(form.Label1[i].Caption, texts[i + 1]);
            }
        }
    }
    EXPECT_EQ(form.Label1[7].Caption, "");
}

TEST_F(SetUpTest, NextAfterTheLastStageStartsOverWithOneBeep) {
    goToStage(7);
    form.Status[2] = 50;
    for (int d = 0; d <= 10; ++d)
        form.StageScore[d] = static_cast<std::int16_t>(d <= 7 ? d : 0);
    form.Status[1] = 6;

    // Next from the last stage starts over: one beep, the total and every stage score cleared, and
    // stage 1 dealt.
    form.Command1_Click();

    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(form.Order[0], 2);
    EXPECT_EQ(form.Status[2], 0);
    for (int d = 0; d <= 10; ++d)
        EXPECT_EQ(form.StageScore[d], 0);
    EXPECT_EQ(form.Status[1], 6) << "set-up leaves the filled count alone";
    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(form.Label1[i].Visible && form.Label2[i].Visible);
    expectStageDealt(form, 1);
}

TEST_F(SetUpTest, LeavesCursorsHoverAndAnOpenPanelAlone) {
    startInOrder();
    // Two controls get cursor 0 while the rest keep 99, and the set-up must not touch either
    // value.
    form.Label1[3].MousePointer = 0;
    form.Label2[5].MousePointer = 0;
    form.Status[3] = 2;
    form.Status[4] = 7;
    form.Status[5] = 8;
    // Command7 opens the panel of Label7, Image1 and Command8, and the set-up leaves it open.
    form.Command7_Click();
    form.Label6.Caption = "praise";
    form.Command3.Enabled = form.Command4.Enabled = false;

    form.Command1_Click();

    EXPECT_EQ(form.Label1[3].MousePointer, 0);
    EXPECT_EQ(form.Label2[5].MousePointer, 0);
    EXPECT_EQ(form.Label1[4].MousePointer, 99);
    EXPECT_EQ(form.Status[3], 2);
    EXPECT_EQ(form.Status[4], 7);
    EXPECT_EQ(form.Status[5], 8);
    EXPECT_TRUE(form.Label7.Visible && form.Image1.Visible && form.Command8.Visible);
    // Only the praise line and the two hint buttons are reset by the set-up.
    EXPECT_EQ(form.Label6.Caption, "");
    EXPECT_TRUE(form.Command3.Enabled && form.Command4.Enabled);
}
