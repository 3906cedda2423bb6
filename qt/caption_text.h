// Caption text as the game's labels show it: broken into lines where every window breaks
// them (play/caption_breaks.h), from advances measured once per font, and laid out with
// one line per pixel size, so two lines of a tile's name fit in its height.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qt {

QStringList wrapCaption(const QString& caption, const QFont& font, int width);

// Where each line of a caption goes inside its box. Laying out measures every character,
// so a label keeps its layout and draws it again while caption, font and box stay.
struct CaptionLayout {
    QString caption;
    QFont font;
    QRect box;
    Qt::Alignment alignment;
    std::vector<std::pair<QPoint, QString>> lines;  // baseline start and text

    bool fits(const QString& c, const QFont& f, const QRect& b, Qt::Alignment a) const {
        return caption == c && font == f && box == b && alignment == a;
    }
};

CaptionLayout layoutCaption(const QString& caption, const QFont& font, const QRect& box,
                            Qt::Alignment alignment);

// Draws with the layout's font and the painter's pen, clipped to the box. Text taller
// than the box keeps its first lines in view.
void drawCaption(QPainter& painter, const CaptionLayout& layout);

}  // namespace qt
