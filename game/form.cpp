// The window's controls as the window creates them, and the values every rule works out
// from the stage counter.
#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"

namespace game {

namespace {

// A stage is open while its second slot, not its first, has the colour set-up gives it.
constexpr int StageOpenSlot = 1;

// Every caption the window writes is bold; the ink defaults to the filled-name colour, and buttons
// start from this, so they share the same face.
Control label(double fontSize, Colour fore = FilledInk) {
    Control c;
    c.ForeColor = fore;
    c.FontSize = fontSize;
    c.FontBold = true;
    return c;
}

Control button(const char* caption, double fontSize, bool visible, std::int16_t pointer) {
    Control c = label(fontSize);
    c.Caption = caption;
    c.BackColor = ButtonBack;
    c.Visible = visible;
    c.MousePointer = pointer;
    return c;
}

// Name tiles and slots start alike; Index keeps the array position so that a dropped control can
// be matched back to its slot.
Control tile(int index) {
    Control c;
    c.BackColor = OpenSlotBack;
    c.FontSize = WindowFontSize;
    c.MousePointer = OwnPointer;
    c.DragMode = AutomaticDrag;
    c.Index = static_cast<std::int16_t>(index);
    return c;
}

}  // namespace

// Slots show the numbers of the first stage from the start, while name tiles stay blank until
// set-up deals names; the help, version and OK buttons start hidden.
Form17::Form17(Platform& platform) : platform_(platform) {
    for (int i = 0; i < TileCount; ++i) {
        Label1[i] = tile(i);
        Label2[i] = tile(i);
        Label2[i].Caption = slotNumber(FirstStage, i);
    }
    Label3 = label(LargeFontSize);
    Label4 = label(LargeFontSize);
    Label5 = label(MiddleFontSize);
    Label6 = label(MiddleFontSize, PraiseInk);
    Label7 = label(SmallFontSize, SystemWindowText);
    Label7.BackColor = PanelBack;
    Label7.Visible = false;
    Image1.Visible = false;

    Command1 = button("次へ", LargeFontSize, true, OwnPointer);
    Command2 = button("戻る", LargeFontSize, true, OwnPointer);
    Command3 = button("ヒント１", MiddleFontSize, true, OwnPointer);
    Command4 = button("ヒント２", MiddleFontSize, true, OwnPointer);
    Command5 = button("終了", MiddleFontSize, true, OwnPointer);
    Command6 = button("ヘルプ", SmallFontSize, false, DefaultPointer);
    Command7 = button("バージョン", SmallFontSize, false, DefaultPointer);
    Command8 = button("O K", SmallFontSize, false, DefaultPointer);
}

// Set-up advances the counter after it has laid out a stage, so the stage on screen is one behind:
// after dealing stage 3 the counter holds 4.
int Form17::stageOnScreen() const {
    return Order[StageCounter] - 1;
}

int Form17::stageSize() const {
    return BookCatalogue::stageSize(stageOnScreen());
}

std::string Form17::slotNumber(int j) const {
    return slotNumber(stageOnScreen(), j);
}

// j counts tiles from 0, so on stage 2 tile 0 is book 11.
std::string Form17::slotNumber(int stage, int j) {
    return plainNumber(BookCatalogue::bookNumber(stage, FirstBook + j));
}

// Set-up paints every slot OpenSlotBack, and scoring repaints slots 0 to n−1 right or wrong, so
// once a stage is scored no name moves until the next set-up.
bool Form17::stageOpen() const {
    return Label2[StageOpenSlot].BackColor == OpenSlotBack;
}

}  // namespace game
