// A byte string read as a run of the game: the events a player, a flaky mouse or a stuck
// key can deliver, and the random draws of every stage set-up, played on the engine and on
// the reference model side by side with the board checked after every event.
//
// The bytes are read front to back by events and draws alike:
//   - the first set-up (Form_Load) runs before any event, so the run starts with its draws;
//   - each event is an opcode byte and its operand bytes; an operand past the end reads 0;
//   - the first DrawsFromInput draws of every set-up (counted from its reseed) take the
//     next byte b each, as b / 256, so the deal can be steered; its further draws, and all
//     draws once the bytes are used up, come from a fixed generator, so every set-up ends
//     and a set-up costs few bytes (the shuffle may draw hundreds of times);
//   - once the bytes are used up no further event is read.
// Only what the window can deliver is read: drops and pointer moves over visible tiles,
// clicks on enabled and visible buttons (a click on any other is no event), and every
// 16-bit key code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "event_checks.h"
#include "game/board.h"
#include "reference_model.h"

namespace fuzz_run {

inline constexpr int DrawsFromInput = 10;

// Opcodes: the byte modulo OpcodeCount, except OpQuit. Several codes share the frequent
// events so that random bytes place names often enough to finish stages.
enum Opcode : std::uint8_t {
    OpNext = 0,
    OpBack = 1,
    OpHint1 = 2,
    OpHint2 = 3,
    OpHelp = 4,
    OpVersion = 5,
    OpOk = 6,
    OpKey = 7,            // 7 to 9
    OpDropOnName = 10,    // 10, 11
    OpDropOnSlot = 12,    // 12, 13 and 23
    OpMoveOverName = 14,  // 14, 15
    OpMoveOverSlot = 16,  // 16, 17
    OpMoveOverStrip = 18,
    OpMoveOverForm = 19,
    OpMoveOverFrame1 = 20,
    OpMoveOverFrame2 = 21,
    OpMoveOverPanel = 22,
    OpcodeCount = 24,
    OpQuit = 255,  // "終了": the window closes, so the run ends
};

// Key operands: a class byte, its value bytes, then the shift byte (signed).
enum KeyClass : std::uint8_t {
    KeyMainDigit = 0,  // then digit byte: key 48 + digit % 10
    KeyPadDigit = 2,   // then digit byte: key 96 + digit % 10
    KeyF1 = 4,
    KeyF2 = 5,
    KeyAnyCode = 6,   // then two bytes, low first: any 16-bit code, negative ones too
    KeyNearMiss = 7,  // then a byte choosing a code next to or far from the digits
    KeyClassCount = 8,
};

// Drop and move operands: a tile byte read modulo the tiles in play; a drop's source byte
// names a slot when odd and a name tile when even, its index being byte / 2.

// The outcome of playing one byte string.
class ByteRun {
public:
    ByteRun(const std::uint8_t* data, std::size_t size);
    ByteRun(const ByteRun&) = delete;
    ByteRun& operator=(const ByteRun&) = delete;

    // Plays every event; false at the first difference from the model or broken
    // invariant, explained by report(). With a trace stream every event is written there.
    bool play(std::ostream* trace = nullptr);

    const std::string& report() const { return report_; }
    const game::Form17& engine() const { return engine_; }
    const std::vector<board_events::Event>& events() const { return events_; }
    // Stages scored, in the order scored.
    const std::vector<int>& scoredStages() const { return scored_; }
    // Draws that would have come from the input but found the bytes used up.
    int drawsPastInput() const { return drawsPastInput_; }

private:
    class Tape : public board_events::CountingPlatform {
    public:
        explicit Tape(ByteRun& run) : run_(run) {}
        double draw() override { return run_.drawAt(static_cast<std::size_t>(draws++)); }
        void reseed() override {
            CountingPlatform::reseed();
            run_.inputDrawsLeft_ = DrawsFromInput;
        }

    private:
        ByteRun& run_;
    };

    bool more() const { return pos_ < size_; }
    std::uint8_t next() { return more() ? data_[pos_++] : 0; }
    double drawAt(std::size_t i);
    bool decode(board_events::Event& e);
    bool check(const char* step, bool stageOnBoard);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::vector<double> drawn_;  // every draw so far, read by both sides with own cursors
    int inputDrawsLeft_ = 0;
    int drawsPastInput_ = 0;
    std::size_t modelDraws_ = 0;

    Tape platform_;
    game::Form17 engine_;
    reference::Game model_;
    std::vector<board_events::Event> events_;
    std::vector<int> scored_;
    std::string report_;
    std::ostream* trace_ = nullptr;
};

}  // namespace fuzz_run
