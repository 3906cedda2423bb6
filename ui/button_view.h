// A push button painted in its face colour, with its caption centred in the button's font.
#pragma once

#include <QPushButton>

#include "game/board.h"

namespace ui {

class ButtonView : public QPushButton {
public:
    ButtonView(const game::Control& control, double dpi, QWidget* parent);

    // Takes the caption and font from the model; the look is painted from it as well.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEdge(QPainter& painter) const;

    const game::Control& control_;
    double dpi_;
};

}  // namespace ui
