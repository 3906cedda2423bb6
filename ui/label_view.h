// A label or tile of the game window. It paints straight from its game::Control, so what
// shows is always what the model holds.
#pragma once

#include <QWidget>

#include "game/board.h"
#include "ui/caption_text.h"

namespace ui {

struct LabelLook {
    bool transparent = false;  // the container shows through; BackColor is not painted
    bool border = false;       // single line
    Qt::Alignment alignment = Qt::AlignCenter;
};

class LabelView : public QWidget {
public:
    LabelView(const game::Control& control, LabelLook look, double dpi, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const game::Control& control_;
    LabelLook look_;
    double dpi_;
    CaptionLayout layout_;  // of the caption last drawn
};

}  // namespace ui
