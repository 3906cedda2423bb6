// Scoring a full stage, and the score and praise lines.
#include "board_fixture.h"

using namespace game;
using testing_support::BoardTest;
using ScoringTest = BoardTest;

// startInOrder with an unswapped fillStage puts every name in its own slot, so all ten are right,
// and the running total in Status[2] equals stage 1's score.
TEST_F(ScoringTest, AllRightInStageOneTurnsEverySlotGreenAndScoresTen) {
    startInOrder();
    fillStage();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.Label2[i].BackColor, RightBack);
    EXPECT_EQ(form.StageScore[1], 10);
    EXPECT_EQ(form.Status[2], 10);
    EXPECT_EQ(form.Label5.Caption, " 10問中 10問正解です");
    EXPECT_EQ(form.Label6.Caption, "");
}

TEST_F(ScoringTest, WrongSlotsTurnPaleRedAndOnlyTheBackgroundChanges) {
    startInOrder();
    // Swapping each neighbouring pair puts all ten names one slot off, so none is right.
    fillStage({{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form.Label2[i].BackColor, WrongBack);
        EXPECT_EQ(form.Label2[i].ForeColor, FilledInk);
        EXPECT_EQ(form.Label2[i].FontSize, 11);
    }
    EXPECT_EQ(form.StageScore[1], 0);
    EXPECT_EQ(form.Label5.Caption, " 10問中 0問正解です");
    // Status[1] counts the filled slots, and Command3 stays off once the stage is scored.
    EXPECT_EQ(form.Status[1], 10);
    EXPECT_FALSE(form.Command3.Enabled);
}

TEST_F(ScoringTest, SkippedStagesCountQuestionsButAddNothing) {
    goToStage(3);
    // Stages 1 and 2 are passed unfilled, so they add 20 questions and nothing right: 30
    // questions, with 8 right from stage 3's one swapped pair.
    fillStage({{0, 1}});
    EXPECT_EQ(form.Label5.Caption, " 30問中 8問正解です");
}

TEST_F(ScoringTest, LastStageUsesPureRedAndLeavesHiddenSlotsAlone) {
    goToStage(7);
    form.StageScore[1] = 10;  // 48 right in stages 1 to 6
    form.StageScore[2] = 8;
    form.StageScore[3] = 10;
    form.StageScore[4] = 10;
    form.StageScore[5] = 10;
    form.Status[2] = 48;
    // Slot 7 is hidden on the six-slot last stage; this copy shows that scoring leaves it as it
    // was, its caption 68 (61 + 7) included.
    const auto hidden = form.Label2[7];

    fillStage({{1, 4}});

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form.Label2[i].BackColor, i == 1 || i == 4 ? WrongBackLast : RightBack);
    EXPECT_EQ(form.Label2[7].BackColor, hidden.BackColor);
    EXPECT_EQ(form.Label2[7].Caption, "68");
    // One swapped pair leaves 4 of 6 right, and 48 + 4 = 52 of 66.
    EXPECT_EQ(form.StageScore[7], 4);
    EXPECT_EQ(form.Label5.Caption, "66問中 52問正解です");
}

TEST_F(ScoringTest, PraiseAfterTheLastStageDependsOnTheWholeGame) {
    struct Case {
        int earlier;  // right answers of stages 1 to 6
        int wrongPairs;
        int total;
        const char* praise;
    };
    // Totals are 60 + 6 = 66 for full praise, 59 + 6 = 65 and 56 + 4 = 60 for the near-miss line,
    // and 53 + 6 = 59 for none.
    for (const Case& c :
         {Case{60, 0, 66, "すばらしい！全問正解です"}, Case{59, 0, 65, "あともう少しで全問正解！"},
          Case{56, 1, 60, "あともう少しで全問正解！"}, Case{53, 0, 59, ""}}) {
        SCOPED_TRACE(c.total);
        goToStage(7);
        for (int d = 1; d <= 6; ++d)
            form.StageScore[d] = static_cast<std::int16_t>(d == 1 ? c.earlier - 50 : 10);
        form.Status[2] = static_cast<std::int16_t>(c.earlier);
        std::vector<std::pair<int, int>> swaps;
        if (c.wrongPairs) swaps.emplace_back(2, 3);
        fillStage(swaps);
        EXPECT_EQ(form.Status[2], c.total);
        EXPECT_EQ(form.Label5.Caption, "66問中 " + std::to_string(c.total) + "問正解です");
        EXPECT_EQ(form.Label6.Caption, c.praise);
    }
}

TEST_F(ScoringTest, TotalIsRebuiltFromTheStageScores) {
    startInOrder();
    form.Status[2] = 99;     // whatever it held, scoring recomputes it
    form.StageScore[0] = 5;  // not part of the sum
    fillStage({{0, 9}});
    // Only stage 1's score counts: one swap leaves 8, and neither the 99 nor StageScore[0] shows
    // up.
    EXPECT_EQ(form.Status[2], 8);
    EXPECT_EQ(form.Label5.Caption, " 10問中 8問正解です");
}
