// A label or tile of the game window, painted from its look in the board's snapshot.
#pragma once

#include <QWidget>

#include "qt/accessibility.h"

#include "play/snapshot.h"
#include "qt/caption_text.h"
#include "qt/fonts.h"

namespace qt {

class LabelView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    LabelView(play::Role role, double dpi, QWidget* parent);

    void setLook(const play::ControlView& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dpi_;
    DrawnLook drawn_;
    CaptionLayout layout_;  // of the caption last drawn
};

}  // namespace qt
