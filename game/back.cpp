// "戻る": replay the stage on screen, or go one stage back, taking their points off.
#include "game/board.h"
#include "game/catalogue.h"

namespace game {

void Form17::Command2_Click() {
    // With names placed since the last set-up the stage on screen is replayed; with none
    // the game goes one stage back.
    const bool replay = Status[FilledCount] != 0;
    Order[StageCounter] = static_cast<std::int16_t>(Order[StageCounter] - (replay ? 1 : 2));
    const int t = Order[StageCounter];
    const int last = replay ? t : t + 1;
    for (int stage = t; stage <= last; ++stage) {
        // In play t runs 0 to 7; a counter that set-up never wrote must not reach
        // outside the stage scores.
        if (stage < 0 || stage > BookCatalogue::stageCount + 1) continue;
        Status[TotalCorrect] = static_cast<std::int16_t>(Status[TotalCorrect] - StageScore[stage]);
        StageScore[stage] = 0;
    }
    Status[FilledCount] = 0;
    Command1_Click();
}

}  // namespace game
