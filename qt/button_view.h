// A push button painted in its face colour, with its caption centred in the button's font.
#pragma once

#include <QPushButton>

#include "play/snapshot.h"
#include "qt/fonts.h"

namespace qt {

class ButtonView : public QPushButton {
    Q_OBJECT

public:
    ButtonView(double dpi, QWidget* parent);

    void setLook(const play::ControlView& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Held down by the pointer (the board says so) or by the keyboard (Qt knows).
    bool drawnDown() const { return drawn_.look.pressed || isDown(); }
    void paintEdge(QPainter& painter) const;

    double dpi_;
    DrawnLook drawn_;
};

}  // namespace qt
