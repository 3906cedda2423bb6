// Frame1 and Frame2: bordered boxes that hold and clip the tiles and labels.
#pragma once

#include <QWidget>

#include "qt/accessibility.h"

namespace qt {

class FrameView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    FrameView(play::Role role, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qt
