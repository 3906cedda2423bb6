// Start-up and stage set-up: the work of "次へ", also run by start-up and by "戻る".
#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"

namespace game {

void Form17::Form_Load() {
    Status[HoverKind] = HoverNothing;
    Order[StageCounter] = FirstStage;
    Command1_Click();
    KeyPreview = true;
}

void Form17::Command1_Click() {
    Label6.Caption.clear();
    Command3.Enabled = true;
    Command4.Enabled = true;

    if (Order[StageCounter] < FirstStage || Order[StageCounter] > BookCatalogue::stageCount)
        startOver();

    const int d = Order[StageCounter];
    const int n = BookCatalogue::stageSize(d);
    // Every stage before this one counts its questions, finished or not.
    writeScoreLine(signPadded(BookCatalogue::booksBefore(d)));

    for (int i = 0; i < TileCount; ++i) {
        Control& name = Label1[i];
        Control& slot = Label2[i];
        name.FontSize = TileFontSize;
        slot.FontSize = SlotNumberFontSize;
        slot.ForeColor = EmptyInk;
        name.ForeColor = FilledInk;
        name.FontBold = true;
        slot.FontBold = true;
        slot.DragMode = AutomaticDrag;
        name.DragMode = AutomaticDrag;
        slot.Caption = slotNumber(d, slot.Index);
        slot.BackColor = OpenSlotBack;
    }

    writeRangeCaption(d);

    platform_.reseed();
    shuffle(n);
    for (int k = FirstBook; k <= n; ++k)
        Texts[Order[k]] = BookCatalogue::name(d, k);

    if (n < TileCount) {
        // The last stage hides the unused tiles but leaves their captions as they were.
        for (int i = n; i < TileCount; ++i) {
            Label1[i].Visible = false;
            Label2[i].Visible = false;
        }
        for (int i = 0; i < n; ++i)
            Label1[i].Caption = Texts[FirstPosition + i];
    } else {
        for (int i = 0; i < TileCount; ++i) {
            Label1[i].Caption = Texts[FirstPosition + i];
            Label1[i].Visible = true;
            Label2[i].Visible = true;
        }
    }

    Order[StageCounter] = static_cast<std::int16_t>(d + 1);
}

void Form17::startOver() {
    Order[StageCounter] = FirstStage;
    Status[TotalCorrect] = 0;
    for (int d = 0; d <= BookCatalogue::stageCount; ++d)
        StageScore[d] = 0;
    platform_.beep();
}

void Form17::writeRangeCaption(int stage) {
    const std::string first = signPadded(BookCatalogue::bookNumber(stage, FirstBook));
    // The last stage ends at the book count, written without the leading space.
    const std::string last =
        stage == BookCatalogue::stageCount
            ? plainNumber(BookCatalogue::bookCount)
            : signPadded(BookCatalogue::bookNumber(stage, BookCatalogue::fullStageSize));
    Label3.Caption = first + "番目の書から" + last + "番目の書まで";
}

// Fills Order(1) to Order(n) with a permutation of 1 to n. A clash steps the pointer
// back, and every comparison runs over all n positions, including values an earlier
// stage left there: the layout depends on exactly this sequence of draws. Order(0) is
// the stage counter and must never be written here.
void Form17::shuffle(int n) {
    int i = FirstBook;
    while (i <= n) {
        Order[i] = static_cast<std::int16_t>(drawPosition(n));
        for (int j = FirstBook; j <= n; ++j) {
            if (Order[i] == Order[j] && j != i && i != FirstBook) --i;
        }
        ++i;
    }
}

// One draw turned into a position 1 to n. A draw outside [0, 1) breaks the platform's
// promise; it is held to the nearest position so that no index can leave its array.
int Form17::drawPosition(int n) {
    const double r = platform_.draw();
    if (!(r >= 0)) return FirstPosition;
    if (!(r < 1)) return FirstPosition + n - 1;
    return FirstPosition + static_cast<int>(r * n);
}

}  // namespace game
