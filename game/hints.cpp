// "ヒント１" and "ヒント２": put the first and last books of the stage, and with the second
// button one or two from the middle, into their own slots.
#include "game/board.h"
#include "game/catalogue.h"

namespace game {

// A book is taken from the name tile that holds it now. Names may have been moved
// between name tiles, or a hinted name taken back, since set-up dealt them, so the tile
// set-up chose is not trusted: a hint, like a placement, must never copy or lose a name.
// A book already in its slot, or not on any name tile, is left where it is; a slot that
// holds another book is never overwritten.
template <std::size_t N>
void Form17::revealGroup(const std::array<int, N>& books) {
    std::array<Control*, N> slot{};
    std::array<Control*, N> from{};
    std::array<std::string, N> names;
    for (std::size_t g = 0; g < N; ++g) {
        slot[g] = &Label2[books[g] - FirstBook];
        names[g] = Texts[Order[books[g]]];
        if (!holdsName(*slot[g])) from[g] = tileHolding(names[g]);
    }
    // Slot captions first, then the tiles, then the slots' sizes and inks, as one group.
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) slot[g]->Caption = names[g];
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (!from[g]) continue;
        from[g]->ForeColor = EmptyInk;
        from[g]->Caption.clear();
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) slot[g]->FontSize = TileFontSize;
    }
    for (std::size_t g = 0; g < N; ++g) {
        if (from[g]) slot[g]->ForeColor = FilledInk;
    }
}

Control* Form17::tileHolding(const std::string& name) {
    for (Control& tile : Label1) {
        if (tile.Visible && holdsName(tile) && tile.Caption == name) return &tile;
    }
    return nullptr;
}

void Form17::Command3_Click() {
    revealGroup(std::array{FirstBook, stageSize()});
}

void Form17::Command4_Click() {
    const int n = stageSize();
    revealGroup(std::array{FirstBook, n});
    if (n < BookCatalogue::fullStageSize) {
        revealGroup(std::array{4});
    } else {
        revealGroup(std::array{5, 6});
    }
}

}  // namespace game
