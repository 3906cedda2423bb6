// What a drop, a click or a tap could change on the board, for tests that check that an
// input changed nothing: the names on the tiles, the slots' captions, the hint buttons and
// the stage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/board.h"

namespace testing_support {

struct Board {
    std::array<std::string, 10> names, slotCaptions;
    bool hintsEnabled;
    std::int16_t stage;
    bool operator==(const Board&) const = default;
};

inline Board boardOf(const game::Form17& form) {
    Board b{};
    for (std::size_t i = 0; i < b.names.size(); ++i) {
        b.names[i] = form.Label1[i].Caption;
        b.slotCaptions[i] = form.Label2[i].Caption;
    }
    b.hintsEnabled = form.Command3.Enabled && form.Command4.Enabled;
    b.stage = form.Order[game::StageCounter];
    return b;
}

}  // namespace testing_support
