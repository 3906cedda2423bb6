// The board model of the game window: the four arrays, the controls the game reads and
// writes, and the event handlers the window calls. No toolkit and no I/O here; the window
// draws this model and turns its own events into the handler calls below.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

using Colour = std::uint32_t;  // stored as 0x00BBGGRR: blue in the high byte
inline constexpr Colour FilledInk = 0x000000;
inline constexpr Colour EmptyInk = 0x990099;
inline constexpr Colour OpenSlotBack = 0x80C0FF;
inline constexpr Colour RightBack = 0x00FF00;
inline constexpr Colour WrongBack = 0x8080FF;
inline constexpr Colour WrongBackLast = 0x0000FF;

// Colours of the layout that the window alone uses, kept here so that the model and the
// window agree on every value the controls start with.
inline constexpr Colour WindowBack = 0xC0FFFF;
inline constexpr Colour ButtonBack = 0x80FF80;
inline constexpr Colour PanelBack = 0x80FFFF;
inline constexpr Colour PraiseInk = 0xFF0000;
// High bit set: a system colour, index in the low byte (8 is the window-text colour).
inline constexpr Colour SystemWindowText = 0x80000008;

// Cursor settings of a control.
inline constexpr std::int16_t DefaultPointer = 0;
inline constexpr std::int16_t OwnPointer = 99;
// Drag setting of a tile: any tile can be picked up and dropped on any other.
inline constexpr std::int16_t AutomaticDrag = 1;

// The properties of one control that the game reads and writes.
struct Control {
    std::string Caption;  // UTF-8
    Colour ForeColor = FilledInk;
    Colour BackColor = 0;
    double FontSize = 0;
    bool FontBold = false;
    std::int16_t MousePointer = 0;  // 0 ordinary arrow, 99 the control's own cursor
    std::int16_t DragMode = 0;      // 1 automatic drag
    bool Visible = true;
    bool Enabled = true;
    std::int16_t Index = 0;  // position in its control array
};

// What the game needs of the system around it.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void reseed() = 0;  // reseed the random source from the clock
    virtual double draw() = 0;  // one uniform draw, 0 <= r < 1
    virtual void beep() = 0;
    virtual void closeWindow() = 0;  // ends the program with its only window
};

// Key codes the game reacts to.
inline constexpr std::int16_t KeyMainRow0 = 48;
inline constexpr std::int16_t KeyMainRow9 = 57;
inline constexpr std::int16_t KeyPad0 = 96;
inline constexpr std::int16_t KeyPad9 = 105;
inline constexpr std::int16_t KeyF1 = 112;
inline constexpr std::int16_t KeyF2 = 113;

// Where things stand in the four arrays of Form17. The arrays keep the window's own
// layout; these names say what each element holds, and the engine indexes the arrays by
// them alone. Elements named nowhere here (Status[0], Texts[0], Texts[16] on) are never
// used.

// Order[StageCounter]: the stage the next set-up puts on screen. While stage d is on
// screen it holds d + 1; a value outside the stages makes the next set-up start over.
inline constexpr int StageCounter = 0;
// Order[k], k from FirstBook to the stage size: the display position of the stage's k-th
// book in canonical order (its Texts element, from FirstPosition). Slot j is the place of
// book FirstBook + j. The stage counter sharing the array is why the books start at 1.
inline constexpr int FirstBook = 1;

// Texts[p], p from FirstPosition: the book name dealt to display position p, shown on
// name tile p - FirstPosition.
inline constexpr int FirstPosition = 1;
// Texts[HelpTitle] to Texts[HelpMail]: the lines of the help panel, written each time it
// opens. The version panel writes its four lines into the same first four elements, so
// the last help line outlives it.
inline constexpr int HelpTitle = 11;
inline constexpr int HelpPurpose = 12;
inline constexpr int HelpBenefit = 13;
inline constexpr int HelpReport = 14;
inline constexpr int HelpMail = 15;
inline constexpr int VersionTitle = HelpTitle;
inline constexpr int VersionNumbers = HelpPurpose;
inline constexpr int VersionCopyright = HelpBenefit;
inline constexpr int VersionDate = HelpReport;

// Status[FilledCount]: the slots that held a name at the last recount.
inline constexpr int FilledCount = 1;
// Status[TotalCorrect]: right answers over the stages played since the last start-over.
inline constexpr int TotalCorrect = 2;
// Status[HoverKind]: what the pointer last moved over, one of the Hover values below.
inline constexpr int HoverKind = 3;
// Status[KeyTarget]: the tile the last digit key named, 0 to 9.
inline constexpr int KeyTarget = 4;
// Status[HoverIndex]: the index of the name tile or slot the pointer last moved over.
inline constexpr int HoverIndex = 5;

// Values of Status[HoverKind]. Once the pointer has crossed a tile it never goes back to
// HoverNothing.
inline constexpr std::int16_t HoverNothing = 0;
inline constexpr std::int16_t HoverNameTile = 1;
inline constexpr std::int16_t HoverSlot = 2;

// StageScore[d]: the right answers given in stage d, d from FirstStage; the elements
// before it and after the last stage stay 0. The stage counter counts from it as well.
inline constexpr int FirstStage = 1;

// Font sizes in points: the only sizes the game writes.
inline constexpr double TileFontSize = 11;        // a book name, on a name tile or a slot
inline constexpr double SlotNumberFontSize = 16;  // a slot showing its number
inline constexpr double SmallFontSize = 9;        // the panel's text and its three buttons
inline constexpr double MiddleFontSize = 10.8;    // score line, praise, hints, "終了"
inline constexpr double LargeFontSize = 12;       // range caption, Label4, "次へ", "戻る"
// The window's default font, which the tiles have until the first set-up.
inline constexpr double WindowFontSize = 9;

class Form17 {
public:
    explicit Form17(Platform& platform);  // every control as the window creates it

    std::array<std::int16_t, 11> Order{};
    std::array<std::string, 23> Texts{};
    std::array<std::int16_t, 6> Status{};
    std::array<std::int16_t, 11> StageScore{};

    std::array<Control, 10> Label1;  // name tiles
    std::array<Control, 10> Label2;  // numbered slots
    Control Label3, Label4, Label5, Label6, Label7, Image1;
    Control Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8;
    bool KeyPreview = false;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Form_KeyUp(std::int16_t KeyCode, std::int16_t Shift);
    void Label1_DragDrop(std::int16_t Index, Control& Source);
    void Label2_DragDrop(std::int16_t Index, Control& Source);
    void Label1_MouseMove(std::int16_t Index);
    void Label2_MouseMove(std::int16_t Index);
    void Label4_MouseMove();
    void Form_MouseMove();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void Label7_MouseMove();

    // Values worked out from the stage counter while a stage is on screen.
    int stageOnScreen() const;            // one below the counter
    int stageSize() const;                // n: 6 while stage 7 is on screen, else 10
    std::string slotNumber(int j) const;  // the book number slot j stands for
    bool stageOpen() const;               // not yet scored

    // The number slot j shows in the stage: the book that belongs there, in plain digits.
    static std::string slotNumber(int stage, int j);

    static bool holdsName(const Control& tile) { return tile.ForeColor == FilledInk; }

private:
    Platform& platform_;

    // Stage set-up.
    void startOver();
    void writeRangeCaption(int stage);
    void shuffle(int n);
    int drawPosition(int n);

    // Placing names.
    void moveName(Control& from, Control& to, bool toSlot);
    void restoreSlot(Control& tile, int j);
    void restoreIfVacated(Control& source, int i);
    void refreshPointer(int i);
    void countSlot(int i, int n);
    void placeFromHoveredTile(int n);
    void takeBackFromHoveredSlot(int n);
    void disableHints();
    void hidePanelButtons();

    // Scoring.
    void ScoreStage();
    void writeScoreLine(const std::string& asked);

    // Hints.
    template <std::size_t N>
    void revealGroup(const std::array<int, N>& books);  // k-th books, from FirstBook
    Control* tileHolding(const std::string& name);
};

// Name tiles, and slots: as many of each as the longest stage has books.
inline constexpr int TileCount = static_cast<int>(std::tuple_size_v<decltype(Form17::Label1)>);

}  // namespace game
