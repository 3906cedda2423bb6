// "ヒント１" and "ヒント２": put the first and last books of the stage, and with the second
// button one or two from the middle, into their own slots.
#include "game/board.h"

namespace game {

// A book is taken from the name tile that holds it now. Names may have been moved
// between name tiles, or a hinted name taken back, since set-up dealt them, so the tile
// set-up chose is not trusted: a hint, like a placement, must never copy or lose a name.
// A book already in its slot, or not on any name tile, is left where it is; a slot that
// holds another book is never overwritten.
template <std::size_t N>
void Form17::revealGroup(const std::array<Reveal, N>& group) {
    std::array<Control*, N> from{};
    std::array<std::string, N> names;
    for (std::size_t g = 0; g < N; ++g) {
        names[g] = Texts[Order[group[g].book]];
        if (!holdsName(Label2[group[g].slot])) from[g] = tileHolding(names[g]);
    }
    // Slot captions first, then the tiles, then the slots' sizes and inks, as one group.
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) Label2[group[g].slot].Caption = names[g];
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (!from[g]) continue;
        from[g]->ForeColor = EmptyInk;
        from[g]->Caption.clear();
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) Label2[group[g].slot].FontSize = TileFontSize;
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) Label2[group[g].slot].ForeColor = FilledInk;
    }
}

Control* Form17::tileHolding(const std::string& name) {
    for (Control& tile : Label1) {
        if (tile.Visible && holdsName(tile) && tile.Caption == name) return &tile;
    }
    return nullptr;
}

void Form17::Command3_Click() {
    if (stageSize() == 6) {
        revealGroup(std::array<Reveal, 2>{{{1, 0}, {6, 5}}});
    } else {
        revealGroup(std::array<Reveal, 2>{{{1, 0}, {10, 9}}});
    }
}

void Form17::Command4_Click() {
    if (stageSize() == 6) {
        revealGroup(std::array<Reveal, 2>{{{1, 0}, {6, 5}}});
        revealGroup(std::array<Reveal, 1>{{{4, 3}}});
    } else {
        revealGroup(std::array<Reveal, 2>{{{1, 0}, {10, 9}}});
        revealGroup(std::array<Reveal, 2>{{{5, 4}, {6, 5}}});
    }
}

}  // namespace game
