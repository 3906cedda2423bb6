// Frame1 and Frame2: bordered boxes that hold and clip the tiles and labels.
#pragma once

#include <QWidget>

namespace ui {

class FrameView : public QWidget {
public:
    explicit FrameView(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
