// Moving names between name tiles and slots, by drag and drop or by digit keys, and the
// recount that hands a full stage to scoring.
#include <optional>
#include <utility>

#include "game/board.h"

namespace game {

namespace {

bool inTiles(int index) {
    return index >= 0 && index < TileCount;
}

// The tile a digit key names: 1 to 9 are tiles 0 to 8, and 0 is tile 9, on the main row
// and on the numeric pad alike.
std::optional<int> keyTarget(std::int16_t keyCode) {
    for (const auto& [zero, nine] :
         {std::pair{KeyMainRow0, KeyMainRow9}, std::pair{KeyPad0, KeyPad9}}) {
        if (keyCode == zero) return TileCount - 1;
        if (keyCode > zero && keyCode <= nine) return keyCode - zero - 1;
    }
    return std::nullopt;
}

}  // namespace

// The one way a name changes place: the target shows it in black, the source is left
// empty with the ordinary arrow.
void Form17::moveName(Control& from, Control& to, bool toSlot) {
    to.ForeColor = FilledInk;
    to.Caption = from.Caption;
    from.Caption.clear();
    from.ForeColor = EmptyInk;
    from.MousePointer = DefaultPointer;
    if (toSlot) to.FontSize = TileFontSize;
}

void Form17::restoreSlot(Control& tile, int j) {
    tile.Caption = slotNumber(j);
    tile.ForeColor = EmptyInk;
    tile.FontSize = SlotNumberFontSize;
}

// A dragged slot that gave up its name is the only slot with an empty caption, so
// finding the source's caption among the open slots tells that it was a slot.
void Form17::restoreIfVacated(Control& source, int i) {
    if (Label2[i].Caption == source.Caption && Label2[i].BackColor == OpenSlotBack)
        restoreSlot(source, source.Index);
}

void Form17::refreshPointer(int i) {
    if (holdsName(Label1[i])) Label1[i].MousePointer = OwnPointer;
}

// One step of the recount; the count reaches n only at the last slot in play.
void Form17::countSlot(int i, int n) {
    if (!holdsName(Label2[i])) return;
    ++Status[FilledCount];
    if (Status[FilledCount] == n && stageOpen()) ScoreStage();
}

void Form17::disableHints() {
    Command3.Enabled = false;
    Command4.Enabled = false;
}

void Form17::Label2_DragDrop(std::int16_t Index, Control& Source) {
    if (!inTiles(Index)) return;
    Control& target = Label2[Index];
    disableHints();
    if (target.Caption == Source.Caption) return;
    if (holdsName(target)) return;
    if (holdsName(Source) && stageOpen()) moveName(Source, target, true);

    const int n = stageSize();
    Status[FilledCount] = 0;
    for (int i = 0; i < n; ++i) {
        refreshPointer(i);
        restoreIfVacated(Source, i);
        countSlot(i, n);
    }
}

void Form17::Label1_DragDrop(std::int16_t Index, Control& Source) {
    if (!inTiles(Index)) return;
    Control& target = Label1[Index];
    if (target.Caption == Source.Caption) return;
    if (holdsName(target)) return;
    if (holdsName(Source) && stageOpen()) moveName(Source, target, false);

    for (int i = 0; i < TileCount; ++i) {
        restoreIfVacated(Source, i);
        refreshPointer(i);
    }
}

void Form17::Form_KeyUp(std::int16_t KeyCode, std::int16_t /*Shift*/) {
    if (KeyCode == KeyF1) return Command6_Click();
    if (KeyCode == KeyF2) return Command7_Click();

    const std::optional<int> target = keyTarget(KeyCode);
    if (!target) return;
    Status[KeyTarget] = static_cast<std::int16_t>(*target);

    const int n = stageSize();
    if (Status[HoverKind] == HoverNameTile) placeFromHoveredTile(n);
    if (Status[HoverKind] == HoverSlot) takeBackFromHoveredSlot(n);
}

// Pointer last over name tile H: its name goes to slot K.
void Form17::placeFromHoveredTile(int n) {
    const int k = Status[KeyTarget];
    const int h = Status[HoverIndex];
    disableHints();
    if (stageOpen() && k < n && h >= 0 && h < n && !holdsName(Label2[k]) && holdsName(Label1[h]))
        moveName(Label1[h], Label2[k], true);

    Status[FilledCount] = 0;
    for (int i = 0; i < n; ++i) {
        refreshPointer(i);
        countSlot(i, n);
    }
}

// Pointer last over slot H: its name goes back to name tile K.
void Form17::takeBackFromHoveredSlot(int n) {
    const int k = Status[KeyTarget];
    const int h = Status[HoverIndex];
    if (!(stageOpen() && k < n && h >= 0 && h < n && !holdsName(Label1[k]) && holdsName(Label2[h])))
        return;
    moveName(Label2[h], Label1[k], false);
    restoreSlot(Label2[h], h);
    for (int i = 0; i < TileCount; ++i)
        refreshPointer(i);
}

void Form17::hidePanelButtons() {
    Command6.Visible = false;
    Command7.Visible = false;
}

void Form17::Label1_MouseMove(std::int16_t Index) {
    if (!inTiles(Index)) return;
    hidePanelButtons();
    Status[HoverKind] = HoverNameTile;
    Status[HoverIndex] = Index;
}

void Form17::Label2_MouseMove(std::int16_t Index) {
    if (!inTiles(Index)) return;
    hidePanelButtons();
    Status[HoverKind] = HoverSlot;
    Status[HoverIndex] = Index;
}

}  // namespace game
