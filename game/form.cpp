// The window's controls as the window creates them, and the values every rule works out
// from the stage counter.
#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"

namespace game {

namespace {

// Sizes in points of the controls that have a font of their own.
constexpr double SmallFont = 9;
constexpr double MiddleFont = 10.8;
constexpr double LargeFont = 12;
// The window's default font, which the tiles use until set-up gives them their sizes.
constexpr double WindowFont = 9;

Control label(double fontSize, Colour fore = FilledInk) {
    Control c;
    c.ForeColor = fore;
    c.FontSize = fontSize;
    c.FontBold = true;
    return c;
}

Control button(const char* caption, double fontSize, bool visible, std::int16_t pointer) {
    Control c = label(fontSize);
    c.Caption = caption;
    c.BackColor = ButtonBack;
    c.Visible = visible;
    c.MousePointer = pointer;
    return c;
}

Control tile(int index) {
    Control c;
    c.BackColor = OpenSlotBack;
    c.FontSize = WindowFont;
    c.MousePointer = OwnPointer;
    c.DragMode = 1;
    c.Index = static_cast<std::int16_t>(index);
    return c;
}

}  // namespace

Form17::Form17(Platform& platform) : platform_(platform) {
    for (int i = 0; i < 10; ++i) {
        Label1[i] = tile(i);
        Label2[i] = tile(i);
        Label2[i].Caption = plainNumber(i + 1);
    }
    Label3 = label(LargeFont);
    Label4 = label(LargeFont);
    Label5 = label(MiddleFont);
    Label6 = label(MiddleFont, PraiseInk);
    Label7 = label(SmallFont, SystemWindowText);
    Label7.BackColor = PanelBack;
    Label7.Visible = false;
    Image1.Visible = false;

    Command1 = button("次へ", LargeFont, true, OwnPointer);
    Command2 = button("戻る", LargeFont, true, OwnPointer);
    Command3 = button("ヒント１", MiddleFont, true, OwnPointer);
    Command4 = button("ヒント２", MiddleFont, true, OwnPointer);
    Command5 = button("終了", MiddleFont, true, OwnPointer);
    Command6 = button("ヘルプ", SmallFont, false, DefaultPointer);
    Command7 = button("バージョン", SmallFont, false, DefaultPointer);
    Command8 = button("O K", SmallFont, false, DefaultPointer);
}

// The stage on screen is one below the counter.
int Form17::stageSize() const {
    return BookCatalogue::stageSize(Order[0] - 1);
}

std::string Form17::slotNumber(int j) const {
    return plainNumber((Order[0] - 2) * 10 + j + 1);
}

bool Form17::stageOpen() const {
    return Label2[1].BackColor == OpenSlotBack;
}

}  // namespace game
