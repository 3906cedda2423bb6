/*
 * Plays one byte string on the engine and the reference model in lockstep. decode turns bytes into
 * window events, drawAt turns them into the random draws of each set-up, and check compares the
 * two sides after every step. Both sides draw from the one shared list drawn_: the engine through
 * the Tape platform's counter, the model through its own cursor modelDraws_. So each side reads
 * the same value at the same draw index, whichever side asks first. play fixes the order: a check
 * of the new objects, Form_Load on engine then model, then decode, apply and check for each event.
 */
#include "event_bytes.h"

#include <array>
#include <ostream>
#include <sstream>

namespace fuzz_run {

using board_events::Ev;
using board_events::Event;
using reference::Kind;

namespace {

// Key codes around the digits and the function keys, the ends of the 16-bit range, and
// codes that match a digit only in their low byte.
constexpr std::array<int, 26> NearMissKeys = {
    47, 58, 95,  106, 111, 114,  115,    123,   13, 27, 32,  37,  40,
    16, 17, -48, -49, -96, -112, -32768, 32767, 0,  -1, 304, 353, 368,
};

// The draws once the bytes are used up: a fixed sequence, the same for every run.
double fallbackDraw(std::size_t index) {
    // Mixes the draw's position with shifts and multiplications, so a fallback draw depends only
    // on its index in the run and never on the input bytes.
    std::uint64_t z = index + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits scaled by 2^-53 give a value in [0, 1).
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

const std::string& copyrightLine() {
    static const std::string line = board_events::copyrightLineOfEngine();
    return line;
}

}  // namespace

// Members are built in declaration order: platform_ before engine_, which is handed it, and the
// draw state before model_, whose draw function calls drawAt with its own cursor.
ByteRun::ByteRun(const std::uint8_t* data, std::size_t size)
    : data_(data),
      size_(size),
      platform_(*this),
      engine_(platform_),
      model_(reference::created([this] { return drawAt(modelDraws_++); }, copyrightLine())) {}

// The engine draws first during an event; the model then reads the same values. A model
// that draws more than the engine reads on into the bytes, and the draw counts differ.
double ByteRun::drawAt(std::size_t i) {
    // Values are produced only for an index past the end, so the second side to ask for draw i
    // gets the value the first side produced.
    while (drawn_.size() <= i) {
        // Byte b becomes b / 256, so byte 128 gives 0.5 and no byte reaches 1. The allowance is
        // spent per value produced, not per read, so the model's reads of cached draws leave it
        // alone.
        if (inputDrawsLeft_ > 0 && more()) {
            --inputDrawsLeft_;
            drawn_.push_back(next() / 256.0);
        } else {
            // An input draw found the bytes used up; the count is reported through
            // drawsPastInput().
            if (inputDrawsLeft_ > 0) {
                --inputDrawsLeft_;
                ++drawsPastInput_;
            }
            drawn_.push_back(fallbackDraw(drawn_.size()));
        }
    }
    return drawn_[i];
}

// Reads one event; false when the bytes named a click that the window would not deliver.
bool ByteRun::decode(Event& e) {
    const std::uint8_t op = next();
    // Read before any operand, so tile bytes are reduced modulo the size of the stage on screen
    // now.
    const int n = engine_.stageSize();
    const auto tile = [&] { return next() % n; };
    const auto shown = [](const game::Control& c) { return c.Visible && c.Enabled; };

    // Tested before the modulo, because 255 % 24 is 15, which would otherwise read as a move over
    // a name tile.
    if (op == OpQuit) {
        e = {Ev::Quit};
        return true;
    }
    switch (op % OpcodeCount) {
        case OpNext:
            e = {Ev::Next};
            return true;
        case OpBack:
            e = {Ev::Back};
            return true;
        case OpHint1:
            e = {Ev::Hint1};
            // A hidden or disabled button yields false, and play drops the event; its byte stays
            // consumed.
            return shown(engine_.Command3);
        case OpHint2:
            e = {Ev::Hint2};
            return shown(engine_.Command4);
        case OpHelp:
            e = {Ev::Help};
            return shown(engine_.Command6);
        case OpVersion:
            e = {Ev::Version};
            return shown(engine_.Command7);
        case OpOk:
            e = {Ev::Ok};
            return shown(engine_.Command8);
        case OpKey:
        case OpKey + 1:
        case OpKey + 2: {
            e = {Ev::Key};
            // The class byte modulo 8 chooses: 0 and 1 a main-row digit, 2 and 3 a keypad digit, 4
            // F1, 5 F2, 6 any code, 7 a near miss through the default.
            switch (next() % KeyClassCount) {
                case KeyMainDigit:
                case KeyMainDigit + 1:
                    e.key = game::KeyMainRow0 + next() % 10;
                    break;
                case KeyPadDigit:
                case KeyPadDigit + 1:
                    e.key = game::KeyPad0 + next() % 10;
                    break;
                case KeyF1:
                    e.key = game::KeyF1;
                    break;
                case KeyF2:
                    e.key = game::KeyF2;
                    break;
                case KeyAnyCode: {
                    // The low byte gets its own statement because the order in which the operands
                    // of one expression are evaluated is unspecified.
                    const int low = next();
                    // The cast makes a high byte of 128 or more negative: bytes 0x31 then 0xFF
                    // give 0xFF31, read as -207.
                    e.key = static_cast<std::int16_t>(low | next() << 8);
                    break;
                }
                default:
                    e.key = NearMissKeys[next() % NearMissKeys.size()];
            }
            // Read as signed, so bytes 128 to 255 give -128 to -1.
            e.shift = static_cast<std::int8_t>(next());
            return true;
        }
        case OpDropOnName:
        case OpDropOnName + 1:
        case OpDropOnSlot:
        case OpDropOnSlot + 1:
        case OpcodeCount - 1: {
            // Codes 10 and 11 drop onto a name tile; 12, 13 and 23 drop onto a slot.
            const bool ontoName = op % OpcodeCount < OpDropOnSlot;
            e = {ontoName ? Ev::DropOnName : Ev::DropOnSlot, tile()};
            const std::uint8_t source = next();
            // For example, source byte 7 names slot 3 and byte 6 names tile 3, each reduced modulo
            // the stage size.
            e.source = {source % 2 ? Kind::Slot : Kind::NameTile, (source / 2) % n};
            return true;
        }
        case OpMoveOverName:
        case OpMoveOverName + 1:
            e = {Ev::MoveOverName, tile()};
            return true;
        case OpMoveOverSlot:
        case OpMoveOverSlot + 1:
            e = {Ev::MoveOverSlot, tile()};
            return true;
        case OpMoveOverStrip:
            e = {Ev::MoveOverStrip};
            return true;
        case OpMoveOverForm:
            e = {Ev::MoveOverForm};
            return true;
        case OpMoveOverFrame1:
            e = {Ev::MoveOverFrame1};
            return true;
        case OpMoveOverFrame2:
            e = {Ev::MoveOverFrame2};
            return true;
        // Only code 22 reaches here; every other remainder has its own case.
        default:
            e = {Ev::MoveOverPanel};
            return true;
    }
}

bool ByteRun::check(const char* step, bool stageOnBoard) {
    const auto diffs = board_events::differences(engine_, platform_, model_);
    const auto broken =
        stageOnBoard ? board_events::brokenInvariants(engine_, model_) : std::vector<std::string>{};
    const std::string what = step ? step : board_events::describe(events_.back());
    if (trace_) {
        // The event and the board after it: names in black, other captions in brackets.
        *trace_ << "  " << events_.size() << ". " << what << "\n     ";
        for (const auto* tiles : {&engine_.Label1, &engine_.Label2}) {
            for (const game::Control& t : *tiles) {
                if (!t.Visible) continue;
                if (game::Form17::holdsName(t))
                    *trace_ << " " << t.Caption;
                else
                    *trace_ << " [" << t.Caption << "]";
            }
            *trace_ << (tiles == &engine_.Label1 ? " |" : "\n");
        }
    }
    if (diffs.empty() && broken.empty()) return true;

    std::ostringstream s;
    // pos_ counts the bytes consumed so far, which places the failure within the input.
    s << "after event " << events_.size() << " (input byte " << pos_ << " of " << size_
      << "): " << what << "\n";
    for (const auto& d : diffs)
        s << "  differs: " << d << "\n";
    for (const auto& b : broken)
        s << "  invariant: " << b << "\n";
    s << "events after Form_Load:\n";
    for (std::size_t i = 0; i < events_.size(); ++i)
        s << "  " << i + 1 << ". " << board_events::describe(events_[i]) << "\n";
    report_ = s.str();
    return false;
}

bool ByteRun::play(std::ostream* trace) {
    trace_ = trace;
    // The freshly created sides are compared before any set-up.
    if (!check("created", false)) return false;
    // The engine sets up first, so its draws produce the shared values that the model then reads.
    engine_.Form_Load();
    reference::Form_Load(model_);
    if (!check("Form_Load", true)) return false;

    while (more()) {
        Event e{Ev::Next};
        // An undeliverable click is not recorded, though its bytes were consumed.
        if (!decode(e)) continue;
        // The model's scoring count before the event; a rise after it adds the stage on screen to
        // scored_.
        const int scorings = model_.scoringsThisStage;
        events_.push_back(e);
        board_events::applyToEngine(engine_, e);
        board_events::applyToModel(model_, e);
        if (model_.scoringsThisStage > scorings)
            scored_.push_back(reference::stageOnScreen(model_));
        if (!check(nullptr, true)) return false;
        // Quit ends the run after its check, whatever bytes remain.
        if (e.kind == Ev::Quit) break;
    }
    return true;
}

}  // namespace fuzz_run
