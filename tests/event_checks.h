// Events of the game window as plain values, applied alike to the engine and to the
// reference model of the rules, and the checks that the random event runs (the
// differential test and the fuzzer) make after every event: the two sides must agree on
// every field, and the engine's board must keep the game's invariants.
#pragma once

#include <string>
#include <vector>

#include "game/board.h"
#include "reference_model.h"

namespace board_events {

using reference::Kind;
using reference::TileRef;

enum class Ev {
    Next,
    Back,
    Hint1,
    Hint2,
    Quit,
    Help,
    Version,
    Ok,
    Key,
    DropOnName,
    DropOnSlot,
    MoveOverName,
    MoveOverSlot,
    MoveOverStrip,
    MoveOverForm,
    MoveOverFrame1,
    MoveOverFrame2,
    MoveOverPanel,
};

struct Event {
    Ev kind;
    int index = 0;  // target tile, or the tile under the pointer
    int key = 0;
    int shift = 0;
    TileRef source{Kind::NameTile, 0};
};

// Readable form of an event, for failure reports and traces.
std::string describe(const Event& e);

void applyToEngine(game::Form17& f, const Event& e);
void applyToModel(reference::Game& g, const Event& e);

// A platform that counts what the game asks of it; where the draws come from is the
// subclass's business, and it counts them in `draws`.
class CountingPlatform : public game::Platform {
public:
    void reseed() override { ++reseeds; }
    void beep() override { ++beeps; }
    void closeWindow() override { ++closes; }

    int draws = 0, reseeds = 0, beeps = 0, closes = 0;
};

// The copyright line of the engine's version panel, which the model borrows: its wording
// is the engine's own choice.
std::string copyrightLineOfEngine();

// Every array element, control property and platform count on which engine and model
// disagree; empty when they agree.
std::vector<std::string> differences(const game::Form17& f, const CountingPlatform& p,
                                     const reference::Game& g);

// The invariants of the engine's board with a stage on screen, as messages; empty when
// all hold. The model supplies what the board cannot tell: how often the stage was scored.
std::vector<std::string> brokenInvariants(const game::Form17& f, const reference::Game& g);

}  // namespace board_events
