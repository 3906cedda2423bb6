/*
 * Checks a Form17 engine against the reference model one event at a time. describe names an event,
 * and controlOf maps it to the window control it reaches. applyToEngine delivers the event to the
 * engine through the play layer, while applyToModel calls the matching model handler directly.
 * differences then lists every state value, control field and platform counter on which the two
 * disagree. brokenInvariants lists the rules the engine's board breaks on its own, such as the
 * stage counter, the order permutation, the books on the board and the scores.
 */
#include "event_checks.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <type_traits>

#include "play/handlers.h"

namespace board_events {

using game::Control;
using game::Form17;
using reference::WidgetId;

namespace {

// Yields the engine's control name for a tile, e.g. {NameTile, 4} gives "Label1(4)"; any other
// kind is treated as the slot row.
std::string tileName(TileRef t) {
    return (t.kind == Kind::NameTile ? "Label1(" : "Label2(") + std::to_string(t.index) + ")";
}

// Picks the engine's control for a tile using the same kind-to-row rule as tileName.
Control& engineTile(Form17& f, TileRef t) {
    return t.kind == Kind::NameTile ? f.Label1.at(static_cast<std::size_t>(t.index))
                                    : f.Label2.at(static_cast<std::size_t>(t.index));
}

// ---- comparison ----

// Names are built only for the fields that differ: this runs after every event.
template <typename Name>
void compareFields(const Name& name, const Control& e, const Control& m,
                   std::vector<std::string>& out) {
    // name() is called only on a mismatch, so every field type needs == and <<.
    const auto field = [&](const char* f, const auto& a, const auto& b) {
        if (a == b) return;
        std::ostringstream s;
        s << name() << "." << f << ": engine " << a << ", model " << b;
        out.push_back(s.str());
    };
    // Captions are quoted so that an empty caption or one with trailing spaces still shows, e.g.
    // engine "" against model "x".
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
    // This shortcut passes only when the engine tile is enabled and its Index equals the tile's
    // position. Any other mismatch falls back to a full field-by-field report from asControl.
    if (e.Caption == m.text && e.ForeColor == m.ink && e.BackColor == m.paper &&
        e.FontSize == m.points && e.FontBold == m.bold && e.MousePointer == m.cursor &&
        e.DragMode == m.drag && e.Visible == m.shown && e.Enabled && e.Index == t.index)
        return;
    compareFields(name, e, reference::asControl(g, t), out);
}

// For the fixed widgets, the shortcut expects DragMode 0 and Index 0 on the engine side.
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

}  // namespace

// Gives the log text for an event. Clicks show the caption of the button clicked.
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
            // E.g. key 13 with shift 1 gives "key up 13 shift 1".
            return "key up " + std::to_string(e.key) + " shift " + std::to_string(e.shift);
        case Ev::DropOnName:
            // E.g. source {Slot, 3} dropped on name tile 4 gives "drop Label2(3) on Label1(4)".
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
    // Reached only for a kind outside the listed enumerators.
    return "?";
}

namespace {

// The control an event reaches in the window: what a click, drop or move there delivers
// is the play layer's business, as in the window itself.
play::ControlRef controlOf(const Event& e) {
    using play::ControlName;
    // Only the two tile rows carry an index; every other control is addressed by name alone.
    switch (e.kind) {
        case Ev::Next:
            return {ControlName::Command1};
        case Ev::Back:
            return {ControlName::Command2};
        case Ev::Hint1:
            return {ControlName::Command3};
        case Ev::Hint2:
            return {ControlName::Command4};
        case Ev::Quit:
            return {ControlName::Command5};
        case Ev::Help:
            return {ControlName::Command6};
        case Ev::Version:
            return {ControlName::Command7};
        case Ev::Ok:
            return {ControlName::Command8};
        case Ev::DropOnName:
        case Ev::MoveOverName:
            return {ControlName::Label1, e.index};
        case Ev::DropOnSlot:
        case Ev::MoveOverSlot:
            return {ControlName::Label2, e.index};
        case Ev::MoveOverStrip:
            return {ControlName::Label4};
        case Ev::MoveOverFrame1:
            return {ControlName::Frame1};
        case Ev::MoveOverFrame2:
            return {ControlName::Frame2};
        case Ev::MoveOverPanel:
            return {ControlName::Label7};
        // A move over the bare window and a key press both go to the form itself.
        case Ev::MoveOverForm:
        case Ev::Key:
            break;
    }
    return {ControlName::Form};
}

}  // namespace

// Drives the engine the way the window does: keys go straight to the form handler, and everything
// else goes through the play layer.
void applyToEngine(Form17& f, const Event& e) {
    switch (e.kind) {
        case Ev::Key:
            // Form_KeyUp takes 16-bit arguments, so key and shift are narrowed.
            return f.Form_KeyUp(static_cast<std::int16_t>(e.key),
                                static_cast<std::int16_t>(e.shift));
        case Ev::DropOnName:
        case Ev::DropOnSlot:
            // The drop target comes from controlOf, and the dragged control is looked up in the
            // engine's own rows.
            return play::deliverDrop(f, controlOf(e), engineTile(f, e.source));
        case Ev::MoveOverName:
        case Ev::MoveOverSlot:
        case Ev::MoveOverStrip:
        case Ev::MoveOverForm:
        case Ev::MoveOverFrame1:
        case Ev::MoveOverFrame2:
        case Ev::MoveOverPanel:
            return play::deliverMove(f, controlOf(e));
        // Covers the eight button clicks.
        default:
            return play::deliverClick(f, controlOf(e));
    }
}

// Calls the model handler named after each control event. There is no default, so a kind outside
// the enum changes nothing.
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

// Builds a throwaway form on a platform whose draw always returns 0, clicks Command7 and returns
// Texts[13] as the engine left it.
std::string copyrightLineOfEngine() {
    struct Scratch : CountingPlatform {
        double draw() override { return 0; }
    } scratch;
    Form17 f(scratch);
    f.Command7_Click();
    std::string line = f.Texts[13];
    // E.g. "abc\r\n" becomes "abc", while "abc\n" is returned unchanged.
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") line.resize(line.size() - 2);
    return line;
}

// Returns one line per mismatch, so an empty vector means engine and model agree.
std::vector<std::string> differences(const Form17& f, const CountingPlatform& p,
                                     const reference::Game& g) {
    std::vector<std::string> out;
    // As in compareFields, the name is a callable and is built only when the values differ.
    const auto value = [&](const auto& name, const auto& a, const auto& b) {
        if (a == b) return;
        std::ostringstream s;
        s << name() << ": engine " << a << ", model " << b;
        out.push_back(s.str());
    };
    // Returns a closure, so a name such as "Order(3)" is formatted only if it is reported.
    const auto indexed = [](const char* array, int i) {
        return [array, i] { return std::string(array) + "(" + std::to_string(i) + ")"; };
    };
    const auto named = [](const char* name) { return [name] { return std::string(name); }; };
    for (int i = 0; i < 11; ++i)
        value(indexed("Order", i), f.Order[i], g.order[i]);
    // Texts are compared before quoting so that the quoted copies are built only for differing
    // entries.
    for (int i = 0; i < 23; ++i)
        if (f.Texts[i] != g.texts[i])
            value(indexed("Texts", i), "\"" + f.Texts[i] + "\"", "\"" + g.texts[i] + "\"");
    // Gives the model values in the engine's Status order: Status[2] is the total correct,
    // Status[3] the hover kind, Status[4] the key target and Status[5] the hover index.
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
    // The loop below pairs entry w with WidgetId w, so this list must follow WidgetId's order and
    // hold at least WidgetId::Count entries.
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
    // The engine's calls counted by the platform must match the model's own tallies.
    value(named("beeps"), p.beeps, g.beeps);
    value(named("closes"), p.closes, g.closes);
    value(named("reseeds"), p.reseeds, g.reseeds);
    value(named("draws"), p.draws, g.draws);
    return out;
}

// ---- invariants of the engine's board ----

std::vector<std::string> brokenInvariants(const Form17& f, const reference::Game& g) {
    // Returns one message per broken rule. If the stage counter is bad, only that message is
    // returned.
    std::vector<std::string> out;
    // Messages are built only for what is broken: this runs after every event.
    const auto require = [&](bool ok, const auto& what) {
        if (ok) return;
        if constexpr (std::is_invocable_v<decltype(what)>)
            out.push_back(what());
        else
            out.push_back(what);
    };
    // d is the stage on screen, e.g. Order[0] = 3 gives stage 2.
    const int d = f.Order[0] - 1;
    require(d >= 1 && d <= 7,
            [&] { return "stage counter " + std::to_string(f.Order[0]) + " out of 2..8"; });
    // Stops here because every later check indexes by d or n.
    if (d < 1 || d > 7) return out;
    // Stage 7 uses six tiles per row; stages 1 to 6 use all ten.
    const int n = d == 7 ? 6 : 10;

    // Eleven entries, so values 1..10 can be used as indexes directly.
    std::array<bool, 11> seen{};
    for (int k = 1; k <= n; ++k) {
        const int v = f.Order[k];
        // Each bad entry adds a message. With n = 6, Order 3,1,2,6,5,3 fails once, at the second
        // 3.
        require(v >= 1 && v <= n && !seen[static_cast<std::size_t>(v)],
                "Order(1..n) is no permutation");
        if (v >= 1 && v <= n) seen[static_cast<std::size_t>(v)] = true;
    }

    // The names on the visible board are the stage's books, each exactly once.
    std::array<int, 10> copies{};
    std::vector<std::string> strangers;
    for (int i = 0; i < 10; ++i) {
        // Exactly the first n tiles of each row are shown.
        require(f.Label1[i].Visible == (i < n) && f.Label2[i].Visible == (i < n), [&] {
            return "tile " + std::to_string(i) + " visibility does not match the stage";
        });
        for (const Control* t : {&f.Label1[i], &f.Label2[i]}) {
            // Hidden tiles and tiles holding no name are not counted.
            if (!t->Visible || !Form17::holdsName(*t)) continue;
            int k = 1;
            // Stage d's books are numbered 10*(d-1)+1 onward, e.g. stage 2 matches books 11..20.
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
    // Captions that match none of the stage's books are reported after the count checks.
    for (const auto& name : strangers)
        out.push_back("\"" + name + "\" on the board is no book of the stage");

    // Status[2] must equal StageScore[1..10] summed, with entry 0 left out.
    int sum = 0;
    for (int e = 1; e <= 10; ++e)
        sum += f.StageScore[e];
    require(f.Status[2] == sum, [&] {
        return "total " + std::to_string(f.Status[2]) +
               " differs from the sum of the stage scores " + std::to_string(sum);
    });
    require(f.StageScore[0] == 0, "StageScore(0) written");
    for (int e = 1; e <= 10; ++e) {
        // Stages 1..6 score at most 10 and stage 7 at most 6. Stages 8..10 can only hold 0.
        const int size = e <= 6 ? 10 : (e == 7 ? 6 : 0);
        require(f.StageScore[e] >= 0 && f.StageScore[e] <= size,
                [&] { return "StageScore(" + std::to_string(e) + ") out of range"; });
        // A stage later than the one shown must still be unscored.
        if (e > d) require(f.StageScore[e] == 0, "score of a stage ahead of the one on screen");
    }

    // Slot 1 decides whether the stage is still open. Slot 0 is not used for this, but every slot
    // in play is checked below.
    const bool open = f.Label2[1].BackColor == game::OpenSlotBack;
    int right = 0;
    int coloured = 0;
    for (int i = 0; i < n; ++i) {
        const auto back = f.Label2[i].BackColor;
        // Counts slots coloured right and slots coloured at all, among the n in play.
        right += back == game::RightBack;
        coloured += back != game::OpenSlotBack;
    }
    // An open stage has no coloured slot and no score. A scored stage colours all n slots, records
    // exactly the count of right slots and leaves no slot empty.
    if (open) {
        require(coloured == 0, "some slots scored while the stage is open");
        require(f.StageScore[d] == 0, "the open stage already has a score");
    } else {
        require(coloured == n, "not every slot in play was scored");
        // E.g. 7 right slots but StageScore[d] = 14 means the stage was added twice.
        require(f.StageScore[d] == right, [&] {
            return "StageScore(" + std::to_string(d) + ") = " + std::to_string(f.StageScore[d]) +
                   " but " + std::to_string(right) + " slots are right: scored more than once";
        });
        for (int i = 0; i < n; ++i)
            require(Form17::holdsName(f.Label2[i]), "an empty slot in a scored stage");
    }
    // This is the only check that reads the model's state.
    require(g.scoringsThisStage <= 1, "the model scored the stage more than once");

    // Hover kind lies in 0..2, and the key target and hover index are tile positions 0..9.
    require(f.Status[3] >= 0 && f.Status[3] <= 2, "hover kind out of range");
    require(f.Status[4] >= 0 && f.Status[4] <= 9, "key target out of range");
    require(f.Status[5] >= 0 && f.Status[5] <= 9, "hover index out of range");
    for (int i = 0; i < 10; ++i)
        require(f.Label1[i].Index == i && f.Label2[i].Index == i, "a tile lost its index");
    return out;
}

}  // namespace board_events
