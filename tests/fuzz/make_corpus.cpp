// Writes the fuzzer's seed inputs: a few scripted games in the byte form of event_bytes.h
// that reach what random bytes rarely reach on their own: finished and scored stages,
// stage 7 with and without praise, the start-over, hints on a moved board, the panel.
//
//   make_corpus DIR
//
// Each script is played through the same decoder as the fuzzer while it is written, so
// the board a script looks at is the board the fuzzer will see, and the draws every set-up
// takes are appended right after the event that set it up.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "event_bytes.h"

using namespace fuzz_run;

namespace {

class Script {
public:
    explicit Script(std::uint32_t seed) : rng_(seed) { settle(); }

    const game::Form17& board() const { return run_->engine(); }
    const ByteRun& run() const { return *run_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void emit(std::initializer_list<int> event) {
        for (const int b : event)
            bytes_.push_back(static_cast<std::uint8_t>(b));
        settle();
    }

    int n() const { return board().stageSize(); }
    std::string book(int k) const { return board().Texts[board().Order[game::FirstBook - 1 + k]]; }

    // Name tile showing the stage's k-th book, or -1.
    int tileOf(int k) const {
        for (int i = 0; i < n(); ++i) {
            const auto& t = board().Label1[i];
            if (game::Form17::holdsName(t) && t.Caption == book(k)) return i;
        }
        return -1;
    }
    int emptyNameTile() const {
        for (int i = 0; i < n(); ++i)
            if (!game::Form17::holdsName(board().Label1[i])) return i;
        return -1;
    }

    void key(int tile, bool pad = false) {
        const int digit = tile == 9 ? 0 : tile + 1;
        emit({OpKey, pad ? KeyPadDigit : KeyMainDigit, digit, static_cast<int>(rng_() % 4)});
    }
    void keyPlace(int tile, int slot, bool pad = false) {
        emit({OpMoveOverName, tile});
        key(slot, pad);
    }
    void dropPlace(int tile, int slot) { emit({OpDropOnSlot, slot, tile * 2}); }
    void keyTakeBack(int slot, int tile) {
        emit({OpMoveOverSlot, slot});
        key(tile);
    }
    void dropTakeBack(int slot, int tile) { emit({OpDropOnName, tile, slot * 2 + 1}); }

    enum class How { Keys, PadKeys, Drops, Mixed };

    // Puts the stage's books into their slots, swapping the pairs given, from whatever
    // still waits on a name tile.
    void fill(How how, const std::vector<std::pair<int, int>>& swaps = {}) {
        std::vector<int> bookForSlot;
        for (int s = 0; s < n(); ++s)
            bookForSlot.push_back(s + 1);
        for (const auto& [a, b] : swaps)
            std::swap(bookForSlot[a], bookForSlot[b]);
        for (int s = 0; s < n(); ++s) {
            if (game::Form17::holdsName(board().Label2[s])) continue;
            const int tile = tileOf(bookForSlot[s]);
            if (tile < 0) continue;
            const bool drop = how == How::Drops || (how == How::Mixed && rng_() % 2);
            if (drop)
                dropPlace(tile, s);
            else
                keyPlace(tile, s, how == How::PadKeys || (how == How::Mixed && rng_() % 2));
        }
    }

private:
    // Replays the bytes and feeds the draws that the last event took past their end, one
    // at a time: a set-up that got a byte instead of a generated draw may need fewer
    // draws, and a byte it did not take would be read as an event.
    void settle() {
        for (;;) {
            run_ = std::make_unique<ByteRun>(bytes_.data(), bytes_.size());
            if (!run_->play()) {
                std::cerr << "script breaks the board:\n" << run_->report();
                std::exit(1);
            }
            if (run_->drawsPastInput() == 0) return;
            bytes_.push_back(static_cast<std::uint8_t>(rng_()));
        }
    }

    std::mt19937 rng_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<ByteRun> run_;
};

// A perfect game through all seven stages, then the start-over.
void perfectGame(Script& s) {
    for (int d = 1; d <= 7; ++d) {
        s.fill(d % 2 ? Script::How::Keys : Script::How::PadKeys);
        s.emit({OpNext});
    }
}

// Drops with mistakes, replays and going back a stage.
void dropsWithMistakes(Script& s) {
    s.fill(Script::How::Drops, {{0, 1}});
    s.emit({OpNext});
    s.fill(Script::How::Keys, {{3, 7}});
    s.emit({OpBack});  // names placed: stage 2 again, its points off
    s.fill(Script::How::Mixed, {{2, 5}, {4, 9}});
    s.emit({OpBack});
    s.emit({OpBack});  // nothing placed since: back to stage 1
    s.fill(Script::How::Mixed);
    s.emit({OpNext});
    s.emit({OpNext});
}

// Hints on a board whose names moved between the presses, so that the tile set-up dealt
// a book to no longer holds it; names taken back both ways.
void hintsOnAMovedBoard(Script& s) {
    const auto dealt = [&](int k) {
        return s.board().Order[game::FirstBook - 1 + k] - game::FirstPosition;
    };
    s.emit({OpHint2});
    s.dropTakeBack(0, dealt(5));  // book 1 onto the tile the hint emptied for book 5
    s.emit({OpHint1});            // book 1 goes back to its slot from where it stands
    s.dropTakeBack(4, dealt(1));  // book 5 onto the tile emptied for book 1
    s.emit({OpHint1});            // nothing to reveal, and book 5 stays
    s.emit({OpDropOnName, dealt(10), s.tileOf(3) * 2});  // book 3 to another name tile
    s.keyTakeBack(9, dealt(3));                          // book 10 back onto book 3's tile
    s.emit({OpHint2});
    s.fill(Script::How::Mixed, {{1, 2}});
    s.emit({OpBack});  // replay
    s.emit({OpHint2});
    s.fill(Script::How::Keys);
    s.emit({OpNext});
    s.emit({OpBack});  // the new stage replayed: the count carried over
    s.emit({OpBack});  // back to stage 1
    s.emit({OpBack});  // and from stage 1: start over
}

// The panel, the strip and odd keys, with keys before any tile was under the pointer.
void panelAndNoise(Script& s) {
    s.emit({OpKey, KeyMainDigit, 3, 0});
    s.emit({OpKey, KeyAnyCode, 0x31, 0xFF, 0x80});  // a code whose low byte is a digit
    s.emit({OpMoveOverStrip});
    s.emit({OpHelp});
    s.emit({OpMoveOverPanel});
    s.emit({OpMoveOverStrip});
    s.emit({OpVersion});
    s.emit({OpOk});
    s.emit({OpKey, KeyF1, 0});
    s.emit({OpKey, KeyF2, 0xFF});
    s.emit({OpOk});
    for (int i = 0; i < 26; ++i) {
        s.emit({OpMoveOverName, i % 10});
        s.emit({OpKey, KeyNearMiss, i, i * 37});
    }
    s.emit({OpMoveOverFrame1});
    s.emit({OpMoveOverFrame2});
    s.emit({OpMoveOverForm});
    s.emit({OpDropOnSlot, 3, 3 * 2 + 1});  // an empty slot onto itself
    s.emit({OpDropOnName, 2, 2 * 2});      // a name tile onto itself
    s.keyPlace(0, 0);
    s.emit({OpDropOnSlot, 5, 0});  // the emptied name tile onto a slot
    s.emit({OpDropOnSlot, 0, 1});  // the filled slot onto itself
    s.emit({OpDropOnSlot, 6, 1});  // its name on to slot 6
    s.fill(Script::How::Mixed);
    s.emit({OpQuit});
}

// Stages 1 to 6 perfect, stage 7 with two wrong names: "あともう少し".
void nearlyPerfect(Script& s) {
    for (int d = 1; d <= 6; ++d) {
        s.fill(Script::How::Mixed);
        s.emit({OpNext});
    }
    s.fill(Script::How::Mixed, {{1, 2}});
    s.emit({OpBack});  // stage 7 replayed
    s.emit({OpBack});  // back to stage 6, all twenty tiles again
    s.fill(Script::How::Drops);
    s.emit({OpNext});
    s.fill(Script::How::Keys);
    s.emit({OpNext});
}

// Straight to stage 7 with the pointer last over a tile out of its play, a hint, keys for
// the hidden tiles, then a low score and the start-over.
void skipToStage7(Script& s) {
    for (int d = 1; d <= 5; ++d)
        s.emit({OpNext});
    s.emit({OpMoveOverName, 8});
    s.emit({OpNext});
    s.emit({OpHint2});
    for (const int digit : {7, 8, 9, 0})
        s.emit({OpKey, KeyPadDigit, digit, 0});
    s.emit({OpMoveOverSlot, 2});
    for (const int digit : {7, 8, 9, 0})
        s.emit({OpKey, KeyMainDigit, digit, 0});
    s.fill(Script::How::Drops, {{1, 4}});
    s.emit({OpNext});
    s.emit({OpBack});
    s.emit({OpBack});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_corpus DIR\n";
        return 2;
    }
    const std::pair<const char*, void (*)(Script&)> scripts[] = {
        {"perfect_game", perfectGame},
        {"drops_with_mistakes", dropsWithMistakes},
        {"hints_on_a_moved_board", hintsOnAMovedBoard},
        {"panel_and_noise", panelAndNoise},
        {"nearly_perfect", nearlyPerfect},
        {"skip_to_stage7", skipToStage7},
    };
    std::uint32_t seed = 1;
    for (const auto& [name, write] : scripts) {
        Script s(seed++);
        write(s);
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.bytes().data()),
                  static_cast<std::streamsize>(s.bytes().size()));
        std::cout << path << ": " << s.bytes().size() << " bytes, " << s.run().events().size()
                  << " events, stages scored:";
        for (const int d : s.run().scoredStages())
            std::cout << " " << d;
        std::cout << "; " << s.board().Label5.Caption << " " << s.board().Label6.Caption << "\n";
    }
    return 0;
}
