#include "caption_reference.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <vector>

namespace caption_reference {

namespace {

// Characters that must not begin a line, and those that must not end one.
const QString NoLineStart =
    QStringLiteral("、。，．・：；？！ー…）」』】〕ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;!?)");
const QString NoLineEnd = QStringLiteral("（「『【〔(");

bool isWide(const QString& unit) {
    return !unit.isEmpty() && unit.at(0).unicode() >= 0x2E80;
}

bool canBreakBefore(const QString& previous, const QString& next) {
    if (NoLineStart.contains(next) || NoLineEnd.contains(previous)) return false;
    if (previous == QLatin1String(" ")) return true;
    return isWide(previous) || isWide(next);
}

std::vector<QString> graphemes(const QString& text) {
    std::vector<QString> units;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        units.push_back(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return units;
}

QString join(const std::vector<QString>& units, std::size_t from, std::size_t to) {
    QString text;
    for (std::size_t i = from; i < to; ++i)
        text += units[i];
    return text;
}

// The end of the line starting at `start`: the last allowed break before the text
// overflows, or the overflowing character itself where the line has no break.
std::size_t lineEnd(const std::vector<QString>& units, std::size_t start,
                    const QFontMetrics& metrics, int width) {
    std::size_t lastBreak = start;
    for (std::size_t end = start + 1; end <= units.size(); ++end) {
        if (metrics.horizontalAdvance(join(units, start, end)) > width && end - 1 > start)
            return lastBreak > start ? lastBreak : end - 1;
        if (end < units.size() && canBreakBefore(units[end - 1], units[end])) lastBreak = end;
    }
    return units.size();
}

void wrapParagraph(const QString& paragraph, const QFontMetrics& metrics, int width,
                   QStringList& lines) {
    const std::vector<QString> units = graphemes(paragraph);
    if (units.empty()) {
        lines << QString();
        return;
    }
    std::size_t start = 0;
    while (start < units.size()) {
        const std::size_t end = lineEnd(units, start, metrics, width);
        QString line = join(units, start, end);
        while (end < units.size() && line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
        start = end;
        // A wrapped line does not start with the space it was broken at.
        while (start < units.size() && units[start] == QLatin1String(" "))
            ++start;
    }
}

}  // namespace

QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    if (caption.isEmpty()) return lines;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : caption.split(lineBreak))
        wrapParagraph(paragraph, metrics, width, lines);
    return lines;
}

// Lines sit one pixel size apart. The block is placed by its ink, which for a bold face
// reaches a pixel or two beyond the font's ascent and descent: placing it by those would
// cut off the top of a two-line name in a tile. A full-height ideograph sets the least
// extent, so lines of small glyphs keep the same baseline.
qt::CaptionLayout layoutCaption(const QString& caption, const QFont& font, const QRect& box,
                                Qt::Alignment alignment) {
    qt::CaptionLayout layout{caption, font, box, alignment, {}};
    const QFontMetrics metrics(font);
    const QStringList lines = wrapCaption(caption, metrics, box.width());
    if (lines.isEmpty()) return layout;
    const int pixelSize = font.pixelSize();
    const int pitch = pixelSize > 0 ? pixelSize : metrics.height();

    QRect ink = metrics.tightBoundingRect(QStringLiteral("漢"));
    for (const QString& line : lines) {
        if (!line.isEmpty()) ink |= metrics.tightBoundingRect(line);
    }
    const int inkHeight = static_cast<int>(lines.size() - 1) * pitch + ink.height();
    int baseline = box.top() - ink.top();
    if ((alignment & Qt::AlignVCenter) && inkHeight <= box.height())
        baseline += (box.height() - inkHeight) / 2;

    for (const QString& line : lines) {
        int left = box.left();
        const int advance = metrics.horizontalAdvance(line);
        if ((alignment & Qt::AlignHCenter) && advance < box.width())
            left += (box.width() - advance) / 2;
        layout.lines.emplace_back(QPoint(left, baseline), line);
        baseline += pitch;
    }
    return layout;
}

}  // namespace caption_reference
