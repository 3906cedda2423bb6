// Caption text as the game's labels show it: broken at each CR LF, wrapped within the
// width (Japanese text may break between any two characters, Latin text at spaces), and
// laid out with one line per pixel size, so two lines of a tile's name fit in its height.
#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

namespace ui {

QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

// Draws with the painter's font and pen, clipped to the box. Text taller than the box
// keeps its first lines in view.
void drawCaption(QPainter& painter, const QRect& box, const QString& caption,
                 Qt::Alignment alignment);

}  // namespace ui
