// A push button painted in its face colour, with its caption centred in the button's font.
#pragma once

#include <QPushButton>

#include "play/snapshot.h"

namespace ui {

class ButtonView : public QPushButton {
    Q_OBJECT

public:
    ButtonView(double dpi, QWidget* parent);

    void setLook(const play::ControlView& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Held down by the pointer (the board says so) or by the keyboard (Qt knows).
    bool drawnDown() const { return look_.pressed || isDown(); }
    void paintEdge(QPainter& painter) const;

    play::ControlView look_;
    double dpi_;
    QString caption_;
    QFont font_;
};

}  // namespace ui
