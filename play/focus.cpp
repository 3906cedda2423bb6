/*
 * Moves the keyboard focus along the push buttons in FocusOrder, and among the tiles of one array
 * laid out as a grid of 5 rows filled column by column. tileTakesFocus decides which tiles count.
 * scan walks the indexes in a straight line, and nearestInColumn searches outward from a row.
 * focusStep and focusInGrid are built from these two. Nothing is stored: each call reads
 * visibility and names afresh from the form.
 */
#include "play/focus.h"

#include <algorithm>
#include <cstddef>

#include "play/layout.h"

namespace play {

namespace {

// Rows per column, the same 5 that layout's tile() uses to place tile i at column i / 5 and row i
// % 5.
constexpr int Rows = 5;

bool takes(const game::Form17& form, ControlName array, int index) {
    // The bounds are checked here, so scan and nearestInColumn may hand in indexes that lie off
    // either end.
    return index >= 0 && index < game::TileCount && tileTakesFocus(form, {array, index});
}

// The first tile from `start` on, `by` at a time, that takes the focus.
std::optional<ControlRef> scan(const game::Form17& form, ControlName array, int start, int by) {
    // Stops at whichever end of the array it runs past; callers pass a step of +1 or -1.
    for (int i = start; i >= 0 && i < game::TileCount; i += by) {
        if (takes(form, array, i)) return ControlRef{array, i};
    }
    return std::nullopt;
}

// The tile of `column` in `row`, or else in the nearest row, the upper one on a tie.
std::optional<ControlRef> nearestInColumn(const game::Form17& form, ControlName array, int column,
                                          int row) {
    // At distance 0 the same row is tried twice. Because row - distance is tried first, the upper
    // row wins a tie. For example, from row 2 the rows are tried in the order 2, 1, 3, 0, 4; rows
    // off the grid are skipped.
    for (int distance = 0; distance < Rows; ++distance) {
        for (const int r : {row - distance, row + distance}) {
            if (r >= 0 && r < Rows && takes(form, array, column * Rows + r))
                return ControlRef{array, column * Rows + r};
        }
    }
    return std::nullopt;
}

}  // namespace

bool tileTakesFocus(const game::Form17& form, ControlRef tile) {
    // Checked before modelOf, so the dereference below always gets a tile's model, which is never
    // null.
    if (!isTile(tile) || tile.index < 0 || tile.index >= game::TileCount) return false;
    const game::Control& model = *modelOf(form, tile);
    if (!model.Visible) return false;
    return tile.name == ControlName::Label2 || game::Form17::holdsName(model);
}

std::optional<ControlRef> focusStep(const game::Form17& form, ControlRef from, FocusStep step) {
    if (!isTile(from)) return std::nullopt;
    const ControlName array = from.name;
    // Index 7, for example, is column 1, row 2.
    const int column = from.index / Rows, row = from.index % Rows;
    const int columns = game::TileCount / Rows;
    switch (step) {
        case FocusStep::Up:
            // Up and Down cross column boundaries: from index 5, the top of column 1, Up reaches
            // index 4, the bottom of column 0.
            return scan(form, array, from.index - 1, -1);
        case FocusStep::Down:
            return scan(form, array, from.index + 1, 1);
        case FocusStep::Left:
            // Left and Right never wrap around to the other edge of the grid.
            if (column == 0) return std::nullopt;
            return nearestInColumn(form, array, column - 1, row);
        case FocusStep::Right:
            if (column + 1 >= columns) return std::nullopt;
            return nearestInColumn(form, array, column + 1, row);
        case FocusStep::First:
            return scan(form, array, 0, 1);
        case FocusStep::Last:
            return scan(form, array, game::TileCount - 1, -1);
    }
    // Reached only for a FocusStep outside its enumerators.
    return std::nullopt;
}

std::optional<ControlRef> focusInGrid(const game::Form17& form, ControlRef remembered) {
    if (!isTile(remembered)) return std::nullopt;
    // Tries the remembered tile first and then the higher indexes. Only when none of those takes
    // the focus does it search downward from the tile before it.
    if (const auto here = scan(form, remembered.name, remembered.index, 1)) return here;
    return scan(form, remembered.name, remembered.index - 1, -1);
}

ControlRef nextButtonFocus(const game::Form17& form, ControlRef from, bool forward) {
    const std::size_t count = FocusOrder.size();
    const auto* found = std::find(FocusOrder.begin(), FocusOrder.end(), from.name);
    const std::size_t start =
        found == FocusOrder.end() ? 0 : static_cast<std::size_t>(found - FocusOrder.begin());
    // Step runs from 1 to count - 1, so the starting entry is never a candidate and each other
    // entry is tried once. For example, with count 8, start 6 and going back, the order is 5, 4,
    // 3, 2, 1, 0, 7.
    for (std::size_t step = 1; step < count; ++step) {
        // Adding count before subtracting keeps the unsigned index from wrapping below zero.
        const std::size_t at = forward ? (start + step) % count : (start + count - step) % count;
        const ControlRef candidate{FocusOrder[at]};
        if (takesClick(form, candidate)) return candidate;
    }
    // When no other button takes a click, the focus stays where it is.
    return from;
}

}  // namespace play
