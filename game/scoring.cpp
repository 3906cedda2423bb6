// Scoring a full stage: colour every slot, add up the right answers, rewrite the score
// line, and praise a good game after the last stage.
#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"

namespace game {

void Form17::ScoreStage() {
    const int n = stageSize();
    const bool lastStage = n < BookCatalogue::fullStageSize;
    const Colour wrong = lastStage ? WrongBackLast : WrongBack;
    const int d = Order[0] - 1;
    // Only a placement on a stage that set-up put on screen gets here; the guard keeps a
    // board that never ran set-up from writing outside the stage scores.
    if (d < 1 || d > BookCatalogue::stageCount) return;

    for (int i = 0; i < n; ++i) {
        if (Label2[i].Caption == Texts[Order[i + 1]]) {
            Label2[i].BackColor = RightBack;
            ++StageScore[d];
        } else {
            Label2[i].BackColor = wrong;
        }
    }

    Status[2] = 0;
    for (int j = 1; j <= 10; ++j)
        Status[2] = static_cast<std::int16_t>(Status[2] + StageScore[j]);

    const int total = Status[2];
    Label5.Caption = (lastStage ? std::string("66") : signPadded(d * 10)) + "問中" +
                     signPadded(total) + "問正解です";

    if (lastStage) {
        if (total == 66)
            Label6.Caption = "すばらしい！全問正解です";
        else if (total >= 60 && total <= 65)
            Label6.Caption = "あともう少しで全問正解！";
    }
}

}  // namespace game
