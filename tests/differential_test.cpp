// Long seeded random event sequences, played on the engine and on the reference model of
// the rules side by side. After every event the two must agree on every array element and
// every property of every control, and the engine's board must keep the game's invariants.
//
// A failure prints the seed and the readable event list up to the first difference.
// Replay one sequence with NUBERIKA_REPLAY_SEED=<seed> (it then prints every event);
// NUBERIKA_DIFF_SEQUENCES=<count> runs more sequences than the default.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "event_checks.h"
#include "game/board.h"
#include "reference_model.h"

namespace {

using board_events::applyToEngine;
using board_events::applyToModel;
using board_events::brokenInvariants;
using board_events::copyrightLineOfEngine;
using board_events::describe;
using board_events::differences;
using board_events::Ev;
using board_events::Event;
using game::Control;
using game::Form17;
using reference::Kind;
using reference::TileRef;
using reference::WidgetId;

// ---- the shared random source ----

// Both sides read the same endless sequence of draws, each with its own cursor.
double drawAt(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + index + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

class TapePlatform : public board_events::CountingPlatform {
public:
    explicit TapePlatform(std::uint64_t seed) : seed_(seed) {}
    double draw() override { return drawAt(seed_, static_cast<std::uint64_t>(draws++)); }

private:
    std::uint64_t seed_;
};

// ---- what the sequences reached ----

struct Coverage {
    long sequences = 0;
    long events = 0;
    std::map<int, long> scoredByStage;
    long perfectStages = 0;
    long stagesWithWrongs = 0;
    long stage7BelowSixty = 0;
    long praisePerfect = 0;
    long praiseAlmost = 0;
    long startOversByNext = 0;
    long startOversByBack = 0;
    long replays = 0;
    long backOneStage = 0;
    long hintPresses = 0;
    long hintsWhereMendMatters = 0;
    long hintsChangingNothing = 0;
    long keyPlacements = 0;
    long keyTakeBacks = 0;
    long dropsIntoSlots = 0;
    long dropsOntoNameTiles = 0;
    long panelKeys = 0;
    long closes = 0;
    long stage7OutOfPlayKeys = 0;

    void print(std::ostream& o) const {
        o << "differential coverage: " << sequences << " sequences, " << events << " events\n"
          << "  stages scored by stage:";
        for (const auto& [stage, count] : scoredByStage)
            o << " " << stage << ":" << count;
        o << "\n  perfect stages " << perfectStages << ", stages with wrong names "
          << stagesWithWrongs << "\n  stage 7 scored: praise 66 " << praisePerfect
          << ", praise 60-65 " << praiseAlmost << ", below 60 " << stage7BelowSixty
          << "\n  start-overs: by 次へ " << startOversByNext << ", by 戻る " << startOversByBack
          << "\n  戻る: replays " << replays << ", one stage back " << backOneStage
          << "\n  hints: presses " << hintPresses
          << ", where names had moved so that the dealt tile is stale " << hintsWhereMendMatters
          << ", changing nothing " << hintsChangingNothing << "\n  names moved: key into slot "
          << keyPlacements << ", key back to tile " << keyTakeBacks << ", drop into slot "
          << dropsIntoSlots << ", drop onto name tile " << dropsOntoNameTiles << "\n  F1/F2 "
          << panelKeys << ", stage-7 keys out of play " << stage7OutOfPlayKeys << ", closes "
          << closes << "\n";
    }
};

// ---- the generator ----

// How a sequence plays: from a careful player to a cat on the keyboard.
struct Style {
    const char* name;
    double noise;         // chance of a random event instead of a purposeful one
    double mistakes;      // chance that a purposeful placement goes to a wrong slot
    double hintPlay;      // chance that a stage starts with a round of play with the hints
    double backWhenDone;  // chance of 戻る instead of 次へ after a stage was scored
    double fixMistakes;   // chance of taking a wrong name back when it blocks the right one
    bool wildNoise;       // noise may also place names, go back or skip stages
    bool quitAtEnd;
};

Style styleFor(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    switch (rng() % 4) {
        case 0:
            return {"perfect", 0.02, 0.0, 0.3, 0.0, 1.0, false, u(rng) < 0.3};  // a perfect game
        case 1:
            return {"nearly perfect", 0.03, 0.015, 0.3, 0.0, 0.0, false,
                    u(rng) < 0.3};  // nearly perfect
        case 2:
            return {"ordinary", 0.25, 0.15, 0.5,
                    0.15,       0.5,  true, u(rng) < 0.3};  // an ordinary player
        default:
            return {"storm", 0.7, 0.3, 0.3, 0.3, 0.5, true, u(rng) < 0.3};  // random storms
    }
}

class Generator {
public:
    Generator(std::uint64_t seed, const reference::Game& g) : rng_(seed), g_(g) {
        style_ = styleFor(rng_);
    }

    Event next() {
        if (pending_.empty()) plan();
        Event e = pending_.front();
        pending_.pop_front();
        return e;
    }

    const Style& style() const { return style_; }

private:
    std::mt19937_64 rng_;
    const reference::Game& g_;
    Style style_{};
    std::deque<Event> pending_;
    int stageSeen_ = -1;  // set-up count when the round of hint play was decided
    int hintRound_ = 0;   // hint-play actions left in this stage

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    int n() const { return reference::stageSize(g_); }
    const reference::Tile& nameTile(int i) const { return g_.tiles[static_cast<std::size_t>(i)]; }
    const reference::Tile& slot(int i) const { return g_.tiles[10 + static_cast<std::size_t>(i)]; }
    bool enabled(WidgetId id) const { return reference::widget(g_, id).usable; }
    bool shown(WidgetId id) const { return reference::widget(g_, id).shown; }

    int digitKey(int target) {
        const int digit = target == 9 ? 0 : target + 1;
        return (chance(0.5) ? 48 : 96) + digit;
    }
    int anyShift() { return chance(0.8) ? below(8) : static_cast<int>(rng_() % 65536) - 32768; }

    int otherKey() {
        static const int codes[] = {-32768, -1,  -49, 0,   8,   13,  16,  17,    27,  32,
                                    37,     38,  39,  40,  47,  58,  65,  90,    95,  106,
                                    111,    114, 115, 123, 144, 304, 353, 32767, 368, 1073};
        if (chance(0.3)) return static_cast<int>(rng_() % 65536) - 32768;
        return codes[below(static_cast<int>(std::size(codes)))];
    }

    TileRef anyVisibleTile() { return {chance(0.5) ? Kind::NameTile : Kind::Slot, below(n())}; }

    void push(Event e) { pending_.push_back(e); }

    Event randomEvent(bool wild) {
        for (;;) {
            switch (below(wild ? 18 : 12)) {
                case 0:
                    return {Ev::MoveOverName, below(n())};
                case 1:
                    return {Ev::MoveOverSlot, below(n())};
                case 2:
                    return {Ev::MoveOverStrip};
                case 3:
                    return {Ev::MoveOverForm};
                case 4:
                    return {chance(0.5) ? Ev::MoveOverFrame1 : Ev::MoveOverFrame2};
                case 5:
                    return {Ev::MoveOverPanel};
                case 6:
                    return {Ev::Key, 0, chance(0.5) ? 112 : 113, anyShift()};
                case 7:
                    return {Ev::Key, 0, otherKey(), anyShift()};
                case 8:
                    if (shown(WidgetId::Command6)) return {Ev::Help};
                    if (shown(WidgetId::Command7)) return {Ev::Version};
                    continue;
                case 9:
                    if (shown(WidgetId::Command8)) return {Ev::Ok};
                    continue;
                case 10:
                    if (enabled(WidgetId::Command3)) return {Ev::Hint1};
                    continue;
                case 11:
                    if (enabled(WidgetId::Command4)) return {Ev::Hint2};
                    continue;
                // Only wild noise can move names, skip or go back.
                case 12:
                case 13:
                    return {Ev::Key, 0, below(2) ? 48 + below(10) : 96 + below(10), anyShift()};
                case 14: {
                    Event e{Ev::DropOnSlot, below(n())};
                    e.source = anyVisibleTile();
                    return e;
                }
                case 15: {
                    Event e{Ev::DropOnName, below(n())};
                    e.source = anyVisibleTile();
                    return e;
                }
                case 16:
                    return {Ev::Next};
                default:
                    return {Ev::Back};
            }
        }
    }

    // Name tile holding the stage's k-th book, or -1.
    int nameTileOf(int k) const {
        const std::string& name = g_.texts[static_cast<std::size_t>(g_.order[k])];
        for (int i = 0; i < n(); ++i)
            if (reference::holdsName(nameTile(i)) && nameTile(i).text == name) return i;
        return -1;
    }
    int emptyNameTile() {
        std::vector<int> empty;
        for (int i = 0; i < n(); ++i)
            if (!reference::holdsName(nameTile(i))) empty.push_back(i);
        return empty.empty()
                   ? -1
                   : empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
    }

    // A name from a name tile into a slot, by key or by drag.
    void place(int from, int to) {
        if (chance(0.6)) {
            push({Ev::MoveOverName, from});
            if (chance(0.2)) push({Ev::MoveOverForm});
            push({Ev::Key, 0, digitKey(to), anyShift()});
        } else {
            Event e{Ev::DropOnSlot, to};
            e.source = {Kind::NameTile, from};
            push(e);
        }
    }

    // A name from a slot back onto an empty name tile, by key or by drag.
    void takeBack(int from, int to) {
        if (chance(0.5)) {
            push({Ev::MoveOverSlot, from});
            push({Ev::Key, 0, digitKey(to), anyShift()});
        } else {
            Event e{Ev::DropOnName, to};
            e.source = {Kind::Slot, from};
            push(e);
        }
    }

    // Moves that keep the hints enabled, then a hint: the case where a later press meets a
    // board the first press did not leave.
    bool playWithHints() {
        if (!enabled(WidgetId::Command3)) return false;
        const int pick = below(20);
        switch (pick < 7 ? 0 : pick < 13 ? 1 : pick < 18 ? 2 : 3) {
            case 0:
                push({chance(0.5) ? Ev::Hint1 : Ev::Hint2});
                return true;
            case 1: {  // a name from one name tile to an empty one
                const int to = emptyNameTile();
                if (to < 0) return false;
                std::vector<int> full;
                for (int i = 0; i < n(); ++i)
                    if (reference::holdsName(nameTile(i))) full.push_back(i);
                Event e{Ev::DropOnName, to};
                e.source = {Kind::NameTile,
                            full[static_cast<std::size_t>(below(static_cast<int>(full.size())))]};
                push(e);
                return true;
            }
            case 2: {  // a hinted name back onto an empty name tile
                const int to = emptyNameTile();
                std::vector<int> filled;
                for (int s = 0; s < n(); ++s)
                    if (reference::holdsName(slot(s))) filled.push_back(s);
                if (to < 0 || filled.empty()) return false;
                takeBack(filled[static_cast<std::size_t>(below(static_cast<int>(filled.size())))],
                         to);
                return true;
            }
            default:
                push({Ev::MoveOverSlot, below(n())});
                return true;
        }
    }

    void plan() {
        if (chance(style_.noise)) return push(randomEvent(style_.wildNoise));
        if (!reference::stageOpen(g_))
            return push({chance(style_.backWhenDone) ? Ev::Back : Ev::Next});
        if (g_.reseeds != stageSeen_) {  // a new set-up
            stageSeen_ = g_.reseeds;
            hintRound_ = chance(style_.hintPlay) ? 2 + below(10) : 0;
        }
        if (hintRound_ > 0) {
            --hintRound_;
            if (playWithHints()) return;
        }

        // A book still on a name tile goes to its slot, or now and then to a wrong one.
        std::vector<int> waiting;
        for (int k = 1; k <= n(); ++k)
            if (nameTileOf(k) >= 0) waiting.push_back(k);
        if (waiting.empty()) {
            // Every remaining name is in a wrong slot that blocks: take one back.
            std::vector<int> wrong;
            for (int s = 0; s < n(); ++s)
                if (reference::holdsName(slot(s))) wrong.push_back(s);
            const int to = emptyNameTile();
            if (wrong.empty() || to < 0) return push(randomEvent(false));
            return takeBack(wrong[static_cast<std::size_t>(below(static_cast<int>(wrong.size())))],
                            to);
        }
        const int k = waiting[static_cast<std::size_t>(below(static_cast<int>(waiting.size())))];
        std::vector<int> empty;
        for (int s = 0; s < n(); ++s)
            if (!reference::holdsName(slot(s))) empty.push_back(s);
        const auto anyEmptySlot = [&] {
            return empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
        };
        int to = chance(style_.mistakes) ? anyEmptySlot() : k - 1;
        if (reference::holdsName(slot(to))) {
            const int free = emptyNameTile();
            if (free >= 0 && chance(style_.fixMistakes)) return takeBack(to, free);
            to = anyEmptySlot();
        }
        place(nameTileOf(k), to);
    }
};

// ---- one sequence ----

struct Outcome {
    bool ok = true;
    std::string report;
};

// What tally needs of the board before an event, taken without copying the whole game.
struct Before {
    int beeps, filledCount, hoverKind, hoverIndex, stage, scorings;
    std::uint32_t holding;
    bool mendMatters;  // a hint where taking names from where they stand makes a difference
};

// Which tiles hold a name: every move of a name empties one tile and fills another.
std::uint32_t holdingMask(const reference::Game& g) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < g.tiles.size(); ++i)
        if (reference::holdsName(g.tiles[i])) mask |= 1u << i;
    return mask;
}

Before snapshot(const reference::Game& g, const Event& e) {
    Before b{g.beeps,    g.filledCount,       g.hoverKind,    g.hoverIndex,
             g.order[0], g.scoringsThisStage, holdingMask(g), false};
    if (e.kind == Ev::Hint1 || e.kind == Ev::Hint2) {
        // Would emptying the dealt tile and writing the slot, whatever they show, give
        // another board than taking the name from where it stands?
        const bool last = reference::stageSize(g) == 6;
        std::vector<std::pair<int, int>> reveals = {{1, 0},
                                                    last ? std::pair{6, 5} : std::pair{10, 9}};
        if (e.kind == Ev::Hint2) {
            if (last)
                reveals.emplace_back(4, 3);
            else
                reveals.insert(reveals.end(), {{5, 4}, {6, 5}});
        }
        for (const auto& [k, slot] : reveals) {
            const std::string& book = g.texts[static_cast<std::size_t>(g.order[k])];
            const auto& dealt = g.tiles[static_cast<std::size_t>(g.order[k] - 1)];
            const auto& target = g.tiles[10 + static_cast<std::size_t>(slot)];
            const bool asDealt =
                reference::holdsName(dealt) && dealt.text == book && !reference::holdsName(target);
            const bool alreadyThere =
                reference::holdsName(target) && target.text == book && !reference::holdsName(dealt);
            if (!asDealt && !alreadyThere) b.mendMatters = true;
        }
    }
    return b;
}

// Counts what an event reached.
void tally(Coverage& c, const Event& e, const Before& before, const reference::Game& after) {
    const bool moved = holdingMask(after) != before.holding;
    const bool digit =
        e.kind == Ev::Key && ((e.key >= 48 && e.key <= 57) || (e.key >= 96 && e.key <= 105));
    if (after.beeps > before.beeps)
        ++(e.kind == Ev::Next ? c.startOversByNext : c.startOversByBack);
    if (e.kind == Ev::Back) ++(before.filledCount != 0 ? c.replays : c.backOneStage);
    if (e.kind == Ev::Hint1 || e.kind == Ev::Hint2) {
        ++c.hintPresses;
        if (!moved) ++c.hintsChangingNothing;
        if (before.mendMatters) ++c.hintsWhereMendMatters;
    }
    if (digit && moved) ++(before.hoverKind == 1 ? c.keyPlacements : c.keyTakeBacks);
    if (e.kind == Ev::Key && (e.key == 112 || e.key == 113)) ++c.panelKeys;
    if (digit && before.stage == 8 && (after.keyTarget >= 6 || before.hoverIndex >= 6))
        ++c.stage7OutOfPlayKeys;
    if (e.kind == Ev::DropOnSlot && moved) ++c.dropsIntoSlots;
    if (e.kind == Ev::DropOnName && moved) ++c.dropsOntoNameTiles;
    if (e.kind == Ev::Quit) ++c.closes;
    if (after.scoringsThisStage > 0 && before.scorings == 0 && after.order[0] == before.stage) {
        const int d = reference::stageOnScreen(after);
        ++c.scoredByStage[d];
        const int n = reference::stageSize(after);
        ++(after.stageScore[d] == n ? c.perfectStages : c.stagesWithWrongs);
        if (d == 7) {
            const int t = after.totalCorrect;
            ++(t == 66 ? c.praisePerfect : t >= 60 ? c.praiseAlmost : c.stage7BelowSixty);
        }
    }
}

Outcome runSequence(std::uint64_t seed, int eventCount, Coverage& coverage, bool trace) {
    TapePlatform platform(seed);
    Form17 engine(platform);
    std::uint64_t modelDraws = 0;
    reference::Game model = reference::created(
        [seed, &modelDraws] { return drawAt(seed, modelDraws++); }, copyrightLineOfEngine());
    Generator generator(seed, model);

    std::vector<Event> log;
    Outcome outcome;
    // Before Form_Load there is no stage on the board, so only the fields are compared.
    const auto check = [&](const char* step, bool stageOnBoard) {
        auto diffs = differences(engine, platform, model);
        auto broken = stageOnBoard ? brokenInvariants(engine, model) : std::vector<std::string>{};
        const auto what = [&] { return log.empty() ? std::string(step) : describe(log.back()); };
        if (trace) std::cout << "  " << log.size() << ". " << what() << "\n";
        if (diffs.empty() && broken.empty()) return true;
        std::ostringstream s;
        s << "seed " << seed << " (replay: NUBERIKA_REPLAY_SEED=" << seed << "), style "
          << generator.style().name << ", after event " << log.size() << ": " << what() << "\n";
        for (const auto& d : diffs)
            s << "  differs: " << d << "\n";
        for (const auto& b : broken)
            s << "  invariant: " << b << "\n";
        s << "events after Form_Load:\n";
        for (std::size_t i = 0; i < log.size(); ++i)
            s << "  " << i + 1 << ". " << describe(log[i]) << "\n";
        outcome = {false, s.str()};
        return false;
    };

    if (!check("created", false)) return outcome;
    engine.Form_Load();
    reference::Form_Load(model);
    if (!check("Form_Load", true)) return outcome;

    ++coverage.sequences;
    for (int step = 0; step < eventCount; ++step) {
        Event e = generator.next();
        if (step == eventCount - 1 && generator.style().quitAtEnd) e = {Ev::Quit};
        const Before before = snapshot(model, e);
        log.push_back(e);
        applyToEngine(engine, e);
        applyToModel(model, e);
        ++coverage.events;
        tally(coverage, e, before, model);
        if (!check("", true)) return outcome;
    }
    return outcome;
}

std::optional<long> envNumber(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::strtol(v, nullptr, 10);
}

TEST(DifferentialTest, EngineAgreesWithTheReferenceModelOverLongRandomSequences) {
    // The model borrows the engine's copyright wording; it must at least name the author of
    // the help text.
    EXPECT_NE(copyrightLineOfEngine().find("Ｚ．Ｑ．"), std::string::npos);

    Coverage coverage;
    if (const auto replay = envNumber("NUBERIKA_REPLAY_SEED")) {
        std::cout << "replaying seed " << *replay << "\n";
        const Outcome o = runSequence(static_cast<std::uint64_t>(*replay), 1500, coverage, true);
        EXPECT_TRUE(o.ok) << o.report;
        return;
    }
    const long sequences = envNumber("NUBERIKA_DIFF_SEQUENCES").value_or(200);
    std::vector<std::uint64_t> failed;
    for (long s = 1; s <= sequences; ++s) {
        const auto seed = static_cast<std::uint64_t>(s);
        const Outcome o = runSequence(seed, 1500, coverage, false);
        if (!o.ok) {
            if (failed.empty()) ADD_FAILURE() << o.report;
            failed.push_back(seed);
        }
    }
    coverage.print(std::cout);
    if (!failed.empty()) {
        std::ostringstream s;
        for (const auto seed : failed)
            s << " " << seed;
        ADD_FAILURE() << failed.size() << " of " << sequences
                      << " sequences disagree; seeds:" << s.str();
    }

    // The sequences must really reach the situations worth comparing.
    for (int d = 1; d <= 7; ++d)
        EXPECT_GT(coverage.scoredByStage[d], 0) << "stage " << d << " never scored";
    EXPECT_GT(coverage.praisePerfect, 0);
    EXPECT_GT(coverage.praiseAlmost, 0);
    EXPECT_GT(coverage.stage7BelowSixty, 0);
    EXPECT_GT(coverage.startOversByNext, 0);
    EXPECT_GT(coverage.startOversByBack, 0);
    EXPECT_GT(coverage.hintsWhereMendMatters, 0);
    EXPECT_GT(coverage.keyTakeBacks, 0);
    EXPECT_GT(coverage.dropsOntoNameTiles, 0);
    EXPECT_GT(coverage.stage7OutOfPlayKeys, 0);
}

}  // namespace
