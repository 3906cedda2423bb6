// Image1: a picture inside a single-line border.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class PictureView : public QWidget {
public:
    // The picture is drawn at `pictureSize`: its own size at 120 dpi, where the layout
    // was made, and in proportion at any other resolution. `sharp` gives the same picture
    // at twice the resolution, read only once a screen has the device pixels for it.
    PictureView(QPixmap picture, std::function<QPixmap()> sharp, QSize pictureSize,
                QWidget* parent);

    // The image that painting at this widget's device pixel ratio uses.
    const QPixmap& shownPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    std::function<QPixmap()> loadSharp_;
    mutable std::optional<QPixmap> sharp_;
    QSize pictureSize_;
};

}  // namespace ui
