// A second, independent account of the game's rules, used to cross-check game::Form17.
//
// It is written from the rules, not from the engine: plain structs and free functions, all
// twenty tiles in one array addressed by a TileRef, the working values of a stage (its
// size, whether it is open) recomputed from what the tiles show. Nothing here includes or
// calls the engine's code; only the colour constants and the Control record of
// game/board.h are shared, so that the two can be compared field by field.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/board.h"

namespace reference {

using game::Colour;

// One tile of either kind: a name tile or a numbered slot.
struct Tile {
    std::string text;
    Colour ink = game::FilledInk;
    Colour paper = game::OpenSlotBack;
    // No font of its own: the window's default font, whose size is the window's choice (9).
    double points = 9;
    bool bold = false;
    std::int16_t cursor = game::OwnPointer;
    std::int16_t drag = 1;
    bool shown = true;
};

// Any other control the game touches.
struct Widget {
    std::string text;
    Colour ink = game::FilledInk;
    Colour paper = 0;
    double points = 0;
    bool bold = false;
    std::int16_t cursor = game::DefaultPointer;
    bool shown = true;
    bool usable = true;
};

enum class Kind { NameTile, Slot };

struct TileRef {
    Kind kind;
    int index;  // 0 to 9
};

enum class WidgetId {
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Image1,
    Command1,
    Command2,
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
    Count
};

struct Game {
    // Order(0) is the stage counter, Order(1..10) the dealt positions.
    std::array<int, 11> order{};
    std::array<std::string, 23> texts{};
    int unusedStatus = 0;  // Status(0)
    int filledCount = 0;   // Status(1)
    int totalCorrect = 0;  // Status(2)
    int hoverKind = 0;     // Status(3)
    int keyTarget = 0;     // Status(4)
    int hoverIndex = 0;    // Status(5)
    std::array<int, 11> stageScore{};

    std::array<Tile, 20> tiles;  // 0..9 name tiles, 10..19 slots
    std::array<Widget, static_cast<int>(WidgetId::Count)> widgets;
    bool keyPreview = false;

    // What the platform saw.
    std::function<double()> draw;
    int draws = 0;
    int reseeds = 0;
    int beeps = 0;
    int closes = 0;

    // Bookkeeping of the model only: how often the stage on screen has been scored.
    int scoringsThisStage = 0;

    // The copyright line of the version panel: its wording is the engine's own choice, so
    // the caller hands it over.
    std::string copyrightLine;
};

// The board as the window creates it, before the load event.
Game created(std::function<double()> draw, std::string copyrightLine);

Tile& tile(Game& g, TileRef t);
const Tile& tile(const Game& g, TileRef t);
Widget& widget(Game& g, WidgetId id);
const Widget& widget(const Game& g, WidgetId id);

// What the tiles say about the game.
bool holdsName(const Tile& t);
int stageOnScreen(const Game& g);  // Order(0) - 1
int stageSize(const Game& g);
bool stageOpen(const Game& g);

// The handlers.
void Form_Load(Game& g);
void Command1_Click(Game& g);
void Command2_Click(Game& g);
void Command3_Click(Game& g);
void Command4_Click(Game& g);
void Command5_Click(Game& g);
void Command6_Click(Game& g);
void Command7_Click(Game& g);
void Command8_Click(Game& g);
void Form_KeyUp(Game& g, int keyCode, int shift);
void Label1_DragDrop(Game& g, int index, TileRef source);
void Label2_DragDrop(Game& g, int index, TileRef source);
void Label1_MouseMove(Game& g, int index);
void Label2_MouseMove(Game& g, int index);
void Label4_MouseMove(Game& g);
void Form_MouseMove(Game& g);
void Frame1_MouseMove(Game& g);
void Frame2_MouseMove(Game& g);
void Label7_MouseMove(Game& g);
void ScoreStage(Game& g);

// The canonical name of book 1 to 66.
const std::string& bookName(int book);

// The same tile or control in the engine's record.
game::Control asControl(const Game& g, TileRef t);
game::Control asControl(const Game& g, WidgetId id);

}  // namespace reference
