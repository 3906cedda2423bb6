// Image1: a picture inside a single-line border.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include "qt/accessibility.h"

namespace qt {

class PictureView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    // The picture is drawn at `pictureSize`: its own size at 120 dpi, where the layout
    // was made, and in proportion at any other resolution. `picture` reads it and `sharp`
    // reads it at twice the resolution; neither is read before it is first shown, and the
    // sharp one only once a screen has the device pixels for it.
    PictureView(play::Role role, std::function<QPixmap()> picture, std::function<QPixmap()> sharp,
                QSize pictureSize, QWidget* parent);

    // The image that painting at this widget's device pixel ratio uses.
    const QPixmap& shownPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QPixmap()> loadPicture_;
    std::function<QPixmap()> loadSharp_;
    mutable std::optional<QPixmap> picture_;
    mutable std::optional<QPixmap> sharp_;
    QSize pictureSize_;
};

}  // namespace qt
