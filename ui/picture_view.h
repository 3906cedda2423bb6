// Image1: a picture inside a single-line border.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

class PictureView : public QWidget {
public:
    // The picture is drawn at `pictureSize`: its own size at 120 dpi, where the layout
    // was made, and in proportion at any other resolution.
    PictureView(QPixmap picture, QSize pictureSize, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QSize pictureSize_;
};

}  // namespace ui
