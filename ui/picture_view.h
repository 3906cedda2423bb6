// Image1: a picture inside a single-line border.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

class PictureView : public QWidget {
public:
    // The picture is drawn at `pictureSize`: its own size at 120 dpi, where the layout
    // was made, and in proportion at any other resolution. `sharp` is the same picture at
    // twice the resolution, shown where the screen has the device pixels for it.
    PictureView(QPixmap picture, QPixmap sharp, QSize pictureSize, QWidget* parent);

    // The image that painting at this widget's device pixel ratio uses.
    const QPixmap& shownPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPixmap sharp_;
    QSize pictureSize_;
};

}  // namespace ui
