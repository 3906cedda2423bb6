// Scoring a full stage: colour every slot, add up the right answers, rewrite the score
// line, and praise a good game after the last stage.
#include <numeric>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"

namespace game {

namespace {

// The fewest right answers over the whole game that still earn a word of praise.
constexpr int AlmostAllRight = 60;

}  // namespace

void Form17::ScoreStage() {
    const int n = stageSize();
    const bool lastStage = n < BookCatalogue::fullStageSize;
    const Colour wrong = lastStage ? WrongBackLast : WrongBack;
    const int d = stageOnScreen();
    // Only a placement on a stage that set-up put on screen gets here; the guard keeps a
    // board that never ran set-up from writing outside the stage scores.
    if (d < FirstStage || d > BookCatalogue::stageCount) return;

    for (int i = 0; i < n; ++i) {
        if (Label2[i].Caption == Texts[Order[FirstBook + i]]) {
            Label2[i].BackColor = RightBack;
            ++StageScore[d];
        } else {
            Label2[i].BackColor = wrong;
        }
    }

    // Rebuilt from the stage scores, whatever it held before.
    Status[TotalCorrect] = static_cast<std::int16_t>(
        std::accumulate(StageScore.begin() + FirstStage, StageScore.end(), 0));

    // After the last stage the questions asked are all the books, written without the
    // leading space.
    writeScoreLine(lastStage ? plainNumber(BookCatalogue::bookCount)
                             : signPadded(BookCatalogue::bookNumber(d, n)));

    const int total = Status[TotalCorrect];
    if (lastStage) {
        if (total == BookCatalogue::bookCount)
            Label6.Caption = "すばらしい！全問正解です";
        else if (total >= AlmostAllRight && total < BookCatalogue::bookCount)
            Label6.Caption = "あともう少しで全問正解！";
    }
}

// The score line: the questions asked so far, given as text, and the right answers.
void Form17::writeScoreLine(const std::string& asked) {
    Label5.Caption = asked + "問中" + signPadded(Status[TotalCorrect]) + "問正解です";
}

}  // namespace game
