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
#include <type_traits>
#include <vector>

#include "game/board.h"
#include "reference_model.h"

namespace {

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

class TapePlatform : public game::Platform {
public:
    explicit TapePlatform(std::uint64_t seed) : seed_(seed) {}
    void reseed() override { ++reseeds; }
    double draw() override { return drawAt(seed_, static_cast<std::uint64_t>(draws++)); }
    void beep() override { ++beeps; }
    void closeWindow() override { ++closes; }

    int draws = 0, reseeds = 0, beeps = 0, closes = 0;

private:
    std::uint64_t seed_;
};

// ---- events ----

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

std::string tileName(TileRef t) {
    return (t.kind == Kind::NameTile ? "Label1(" : "Label2(") + std::to_string(t.index) + ")";
}

std::string describe(const Event& e) {
    switch (e.kind) {
        case Ev::Next:
            return "click 次へ";
        case Ev::Back:
            return "click 戻る";
        case Ev::Hint1:
            return "click ヒント１";
        case Ev::Hint2:
            return "click ヒント２";
        case Ev::Quit:
            return "click 終了";
        case Ev::Help:
            return "click ヘルプ";
        case Ev::Version:
            return "click バージョン";
        case Ev::Ok:
            return "click O K";
        case Ev::Key:
            return "key up " + std::to_string(e.key) + " shift " + std::to_string(e.shift);
        case Ev::DropOnName:
            return "drop " + tileName(e.source) + " on " + tileName({Kind::NameTile, e.index});
        case Ev::DropOnSlot:
            return "drop " + tileName(e.source) + " on " + tileName({Kind::Slot, e.index});
        case Ev::MoveOverName:
            return "move over " + tileName({Kind::NameTile, e.index});
        case Ev::MoveOverSlot:
            return "move over " + tileName({Kind::Slot, e.index});
        case Ev::MoveOverStrip:
            return "move over Label4";
        case Ev::MoveOverForm:
            return "move over the window";
        case Ev::MoveOverFrame1:
            return "move over Frame1";
        case Ev::MoveOverFrame2:
            return "move over Frame2";
        case Ev::MoveOverPanel:
            return "move over Label7";
    }
    return "?";
}

Control& engineTile(Form17& f, TileRef t) {
    return t.kind == Kind::NameTile ? f.Label1.at(static_cast<std::size_t>(t.index))
                                    : f.Label2.at(static_cast<std::size_t>(t.index));
}

void applyToEngine(Form17& f, const Event& e) {
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    switch (e.kind) {
        case Ev::Next:
            return f.Command1_Click();
        case Ev::Back:
            return f.Command2_Click();
        case Ev::Hint1:
            return f.Command3_Click();
        case Ev::Hint2:
            return f.Command4_Click();
        case Ev::Quit:
            return f.Command5_Click();
        case Ev::Help:
            return f.Command6_Click();
        case Ev::Version:
            return f.Command7_Click();
        case Ev::Ok:
            return f.Command8_Click();
        case Ev::Key:
            return f.Form_KeyUp(i16(e.key), i16(e.shift));
        case Ev::DropOnName:
            return f.Label1_DragDrop(i16(e.index), engineTile(f, e.source));
        case Ev::DropOnSlot:
            return f.Label2_DragDrop(i16(e.index), engineTile(f, e.source));
        case Ev::MoveOverName:
            return f.Label1_MouseMove(i16(e.index));
        case Ev::MoveOverSlot:
            return f.Label2_MouseMove(i16(e.index));
        case Ev::MoveOverStrip:
            return f.Label4_MouseMove();
        case Ev::MoveOverForm:
            return f.Form_MouseMove();
        case Ev::MoveOverFrame1:
            return f.Frame1_MouseMove();
        case Ev::MoveOverFrame2:
            return f.Frame2_MouseMove();
        case Ev::MoveOverPanel:
            return f.Label7_MouseMove();
    }
}

void applyToModel(reference::Game& g, const Event& e) {
    namespace r = reference;
    switch (e.kind) {
        case Ev::Next:
            return r::Command1_Click(g);
        case Ev::Back:
            return r::Command2_Click(g);
        case Ev::Hint1:
            return r::Command3_Click(g);
        case Ev::Hint2:
            return r::Command4_Click(g);
        case Ev::Quit:
            return r::Command5_Click(g);
        case Ev::Help:
            return r::Command6_Click(g);
        case Ev::Version:
            return r::Command7_Click(g);
        case Ev::Ok:
            return r::Command8_Click(g);
        case Ev::Key:
            return r::Form_KeyUp(g, e.key, e.shift);
        case Ev::DropOnName:
            return r::Label1_DragDrop(g, e.index, e.source);
        case Ev::DropOnSlot:
            return r::Label2_DragDrop(g, e.index, e.source);
        case Ev::MoveOverName:
            return r::Label1_MouseMove(g, e.index);
        case Ev::MoveOverSlot:
            return r::Label2_MouseMove(g, e.index);
        case Ev::MoveOverStrip:
            return r::Label4_MouseMove(g);
        case Ev::MoveOverForm:
            return r::Form_MouseMove(g);
        case Ev::MoveOverFrame1:
            return r::Frame1_MouseMove(g);
        case Ev::MoveOverFrame2:
            return r::Frame2_MouseMove(g);
        case Ev::MoveOverPanel:
            return r::Label7_MouseMove(g);
    }
}

// ---- comparison ----

// Names are built only for the fields that differ: this runs after every event.
template <typename Name>
void compareFields(const Name& name, const Control& e, const Control& m,
                   std::vector<std::string>& out) {
    const auto field = [&](const char* f, const auto& a, const auto& b) {
        if (a == b) return;
        std::ostringstream s;
        s << name() << "." << f << ": engine " << a << ", model " << b;
        out.push_back(s.str());
    };
    field("Caption", "\"" + e.Caption + "\"", "\"" + m.Caption + "\"");
    field("ForeColor", e.ForeColor, m.ForeColor);
    field("BackColor", e.BackColor, m.BackColor);
    field("FontSize", e.FontSize, m.FontSize);
    field("FontBold", e.FontBold, m.FontBold);
    field("MousePointer", e.MousePointer, m.MousePointer);
    field("DragMode", e.DragMode, m.DragMode);
    field("Visible", e.Visible, m.Visible);
    field("Enabled", e.Enabled, m.Enabled);
    field("Index", e.Index, m.Index);
}

// The common case, all fields equal, is decided without building the model's record.
template <typename Name>
void compareControl(const Name& name, const Control& e, const reference::Game& g, TileRef t,
                    std::vector<std::string>& out) {
    const reference::Tile& m = reference::tile(g, t);
    if (e.Caption == m.text && e.ForeColor == m.ink && e.BackColor == m.paper &&
        e.FontSize == m.points && e.FontBold == m.bold && e.MousePointer == m.cursor &&
        e.DragMode == m.drag && e.Visible == m.shown && e.Enabled && e.Index == t.index)
        return;
    compareFields(name, e, reference::asControl(g, t), out);
}

template <typename Name>
void compareControl(const Name& name, const Control& e, const reference::Game& g, WidgetId id,
                    std::vector<std::string>& out) {
    const reference::Widget& m = reference::widget(g, id);
    if (e.Caption == m.text && e.ForeColor == m.ink && e.BackColor == m.paper &&
        e.FontSize == m.points && e.FontBold == m.bold && e.MousePointer == m.cursor &&
        e.DragMode == 0 && e.Visible == m.shown && e.Enabled == m.usable && e.Index == 0)
        return;
    compareFields(name, e, reference::asControl(g, id), out);
}

std::vector<std::string> differences(const Form17& f, const TapePlatform& p,
                                     const reference::Game& g) {
    std::vector<std::string> out;
    const auto value = [&](const auto& name, const auto& a, const auto& b) {
        if (a == b) return;
        std::ostringstream s;
        s << name() << ": engine " << a << ", model " << b;
        out.push_back(s.str());
    };
    const auto indexed = [](const char* array, int i) {
        return [array, i] { return std::string(array) + "(" + std::to_string(i) + ")"; };
    };
    const auto named = [](const char* name) { return [name] { return std::string(name); }; };
    for (int i = 0; i < 11; ++i)
        value(indexed("Order", i), f.Order[i], g.order[i]);
    for (int i = 0; i < 23; ++i)
        if (f.Texts[i] != g.texts[i])
            value(indexed("Texts", i), "\"" + f.Texts[i] + "\"", "\"" + g.texts[i] + "\"");
    const int status[6] = {g.unusedStatus, g.filledCount, g.totalCorrect,
                           g.hoverKind,    g.keyTarget,   g.hoverIndex};
    for (int i = 0; i < 6; ++i)
        value(indexed("Status", i), f.Status[i], status[i]);
    for (int i = 0; i < 11; ++i)
        value(indexed("StageScore", i), f.StageScore[i], g.stageScore[i]);
    for (int i = 0; i < 10; ++i) {
        compareControl(indexed("Label1", i), f.Label1[i], g, TileRef{Kind::NameTile, i}, out);
        compareControl(indexed("Label2", i), f.Label2[i], g, TileRef{Kind::Slot, i}, out);
    }
    const std::pair<const char*, const Control*> others[] = {
        {"Label3", &f.Label3},     {"Label4", &f.Label4},     {"Label5", &f.Label5},
        {"Label6", &f.Label6},     {"Label7", &f.Label7},     {"Image1", &f.Image1},
        {"Command1", &f.Command1}, {"Command2", &f.Command2}, {"Command3", &f.Command3},
        {"Command4", &f.Command4}, {"Command5", &f.Command5}, {"Command6", &f.Command6},
        {"Command7", &f.Command7}, {"Command8", &f.Command8},
    };
    for (int w = 0; w < static_cast<int>(WidgetId::Count); ++w)
        compareControl(named(others[w].first), *others[w].second, g, static_cast<WidgetId>(w), out);
    value(named("KeyPreview"), f.KeyPreview, g.keyPreview);
    value(named("beeps"), p.beeps, g.beeps);
    value(named("closes"), p.closes, g.closes);
    value(named("reseeds"), p.reseeds, g.reseeds);
    value(named("draws"), p.draws, g.draws);
    return out;
}

// ---- invariants of the engine's board ----

std::vector<std::string> brokenInvariants(const Form17& f, const reference::Game& g) {
    std::vector<std::string> out;
    // Messages are built only for what is broken: this runs after every event.
    const auto require = [&](bool ok, const auto& what) {
        if (ok) return;
        if constexpr (std::is_invocable_v<decltype(what)>)
            out.push_back(what());
        else
            out.push_back(what);
    };
    const int d = f.Order[0] - 1;
    require(d >= 1 && d <= 7,
            [&] { return "stage counter " + std::to_string(f.Order[0]) + " out of 2..8"; });
    if (d < 1 || d > 7) return out;
    const int n = d == 7 ? 6 : 10;

    std::array<bool, 11> seen{};
    for (int k = 1; k <= n; ++k) {
        const int v = f.Order[k];
        require(v >= 1 && v <= n && !seen[static_cast<std::size_t>(v)],
                "Order(1..n) is no permutation");
        if (v >= 1 && v <= n) seen[static_cast<std::size_t>(v)] = true;
    }

    // The names on the visible board are the stage's books, each exactly once.
    std::array<int, 10> copies{};
    std::vector<std::string> strangers;
    for (int i = 0; i < 10; ++i) {
        require(f.Label1[i].Visible == (i < n) && f.Label2[i].Visible == (i < n), [&] {
            return "tile " + std::to_string(i) + " visibility does not match the stage";
        });
        for (const Control* t : {&f.Label1[i], &f.Label2[i]}) {
            if (!t->Visible || !Form17::holdsName(*t)) continue;
            int k = 1;
            while (k <= n && t->Caption != reference::bookName(10 * (d - 1) + k))
                ++k;
            if (k <= n)
                ++copies[static_cast<std::size_t>(k - 1)];
            else
                strangers.push_back(t->Caption);
        }
    }
    for (int k = 1; k <= n; ++k)
        require(copies[static_cast<std::size_t>(k - 1)] == 1, [&] {
            return reference::bookName(10 * (d - 1) + k) + " stands " +
                   std::to_string(copies[static_cast<std::size_t>(k - 1)]) + " times on the board";
        });
    for (const auto& name : strangers)
        out.push_back("\"" + name + "\" on the board is no book of the stage");

    int sum = 0;
    for (int e = 1; e <= 10; ++e)
        sum += f.StageScore[e];
    require(f.Status[2] == sum, [&] {
        return "total " + std::to_string(f.Status[2]) +
               " differs from the sum of the stage scores " + std::to_string(sum);
    });
    require(f.StageScore[0] == 0, "StageScore(0) written");
    for (int e = 1; e <= 10; ++e) {
        const int size = e <= 6 ? 10 : (e == 7 ? 6 : 0);
        require(f.StageScore[e] >= 0 && f.StageScore[e] <= size,
                [&] { return "StageScore(" + std::to_string(e) + ") out of range"; });
        if (e > d) require(f.StageScore[e] == 0, "score of a stage ahead of the one on screen");
    }

    const bool open = f.Label2[1].BackColor == game::OpenSlotBack;
    int right = 0;
    int coloured = 0;
    for (int i = 0; i < n; ++i) {
        const auto back = f.Label2[i].BackColor;
        right += back == game::RightBack;
        coloured += back != game::OpenSlotBack;
    }
    if (open) {
        require(coloured == 0, "some slots scored while the stage is open");
        require(f.StageScore[d] == 0, "the open stage already has a score");
    } else {
        require(coloured == n, "not every slot in play was scored");
        require(f.StageScore[d] == right, [&] {
            return "StageScore(" + std::to_string(d) + ") = " + std::to_string(f.StageScore[d]) +
                   " but " + std::to_string(right) + " slots are right: scored more than once";
        });
        for (int i = 0; i < n; ++i)
            require(Form17::holdsName(f.Label2[i]), "an empty slot in a scored stage");
    }
    require(g.scoringsThisStage <= 1, "the model scored the stage more than once");

    require(f.Status[3] >= 0 && f.Status[3] <= 2, "hover kind out of range");
    require(f.Status[4] >= 0 && f.Status[4] <= 9, "key target out of range");
    require(f.Status[5] >= 0 && f.Status[5] <= 9, "hover index out of range");
    for (int i = 0; i < 10; ++i)
        require(f.Label1[i].Index == i && f.Label2[i].Index == i, "a tile lost its index");
    return out;
}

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
    const reference::Tile& slot(int i) const { return g_.tiles[static_cast<std::size_t>(10 + i)]; }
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

std::string copyrightLineOfEngine() {
    TapePlatform scratch(0);
    Form17 f(scratch);
    f.Command7_Click();
    std::string line = f.Texts[13];
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") line.resize(line.size() - 2);
    return line;
}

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
                reveals.push_back({4, 3});
            else
                reveals.insert(reveals.end(), {{5, 4}, {6, 5}});
        }
        for (const auto& [k, slot] : reveals) {
            const std::string& book = g.texts[static_cast<std::size_t>(g.order[k])];
            const auto& dealt = g.tiles[static_cast<std::size_t>(g.order[k] - 1)];
            const auto& target = g.tiles[static_cast<std::size_t>(10 + slot)];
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
