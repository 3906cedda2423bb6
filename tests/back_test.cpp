// "戻る": replaying the stage or going one back.
#include "board_fixture.h"

using namespace game;
using testing_support::BoardTest;
using BackTest = BoardTest;

// Nothing is placed yet, so the filled count is 0 and 戻る steps below stage 1, which starts a new
// game with a beep; Order[0] holds the stage plus one, so 2 is stage 1 again.
TEST_F(BackTest, RightAfterLaunchStartsOverWithABeep) {
    startInOrder();
    form.Command2_Click();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(form.Order[0], 2);
    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    EXPECT_EQ(form.Status[1], 0);
}

// Stage 2 with slots 0 and 1 swapped scores 8; replaying it takes those 8 off the total of 18,
// leaving stage 1's 10.
TEST_F(BackTest, WithNamesPlacedReplaysTheStageAndTakesItsScoreOff) {
    startInOrder();
    fillStage();  // stage 1: 10 right
    form.Command1_Click();
    fillStage({{0, 1}});  // stage 2: 8 right, total 18
    ASSERT_EQ(form.Status[2], 18);

    form.Command2_Click();

    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(form.Order[0], 3) << "stage 2 again";
    EXPECT_EQ(form.StageScore[2], 0);
    EXPECT_EQ(form.Status[2], 10);
    EXPECT_EQ(form.Status[1], 0);
    EXPECT_EQ(form.Label5.Caption, " 10問中 10問正解です");
    EXPECT_TRUE(form.stageOpen());
}

// 次へ leaves the filled count at 10, so the first 戻る counts as names placed and replays stage 2,
// whose score of 0 leaves the total at 10; only the second one goes back a stage.
TEST_F(BackTest, AfterNextFromAFullStageReplaysTheNewStageFirst) {
    startInOrder();
    fillStage();
    form.Command1_Click();  // stage 2, filled count still 10
    ASSERT_EQ(form.Status[1], 10);

    form.Command2_Click();
    EXPECT_EQ(form.Order[0], 3) << "stage 2 replayed";
    EXPECT_EQ(form.Status[2], 10);

    form.Command2_Click();
    EXPECT_EQ(form.Order[0], 2) << "back to stage 1";
    EXPECT_EQ(form.Status[2], 0);
    EXPECT_EQ(form.StageScore[1], 0);
    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(BackTest, FromTheLastStageReplaysItThenGoesToStageSix) {
    goToStage(7);
    // The earlier stages are set to stand at 9 right, all of it from stage 6, so going back to
    // stage 6 takes the whole total off.
    form.StageScore[6] = 9;
    form.Status[2] = 9;
    fillStage({{0, 1}});  // stage 7: 4 right, total 13
    ASSERT_EQ(form.Status[2], 13);

    form.Command2_Click();  // names placed: stage 7 again
    EXPECT_EQ(form.Order[0], 8);
    EXPECT_EQ(form.Status[2], 9);

    form.Command2_Click();  // filled count 0: stage 6, all tiles back
    EXPECT_EQ(form.Order[0], 7);
    EXPECT_EQ(form.Status[2], 0);
    EXPECT_EQ(form.StageScore[6], 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(form.Label1[i].Visible && form.Label2[i].Visible);
}

TEST_F(BackTest, AfterAStartOverReplaysStageOneThenStartsOverAgain) {
    goToStage(7);
    fillStage();
    // The filled count of 6 left behind makes the first 戻る a replay of the newly dealt stage 1
    // rather than a step below it.
    form.Command1_Click();  // start-over with a beep, filled count still 6
    ASSERT_EQ(platform.beeps, 1);

    form.Command2_Click();
    EXPECT_EQ(platform.beeps, 1) << "stage 1 replayed without a beep";
    EXPECT_EQ(form.Order[0], 2);
    form.Command2_Click();
    EXPECT_EQ(platform.beeps, 2) << "then the start-over";
    EXPECT_EQ(form.Order[0], 2);
}
