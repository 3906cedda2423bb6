#include "qt/caption_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QTextBoundaryFinder>
#include <map>
#include <memory>
#include <vector>

namespace qt {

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

// CR LF, and a CR or LF alone, each end a paragraph.
QStringList paragraphs(const QString& caption) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        parts << caption.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < caption.size() &&
            caption.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    parts << caption.mid(start);
    return parts;
}

// What the window's fonts measure, kept per font: the same characters come back in
// label after label (every tile shares its kana with others), and each measurement
// shapes its text anew.
struct FontMeasures {
    QFontMetrics metrics;
    QFontMetricsF exact;
    QHash<QString, qreal> advances;
    QHash<QChar, QRect> inks;
    QRect ideograph;  // the ink of a full-height ideograph

    explicit FontMeasures(const QFont& font)
        : metrics(font), exact(font), ideograph(metrics.tightBoundingRect(QStringLiteral("漢"))) {}
    // A character on its own needs no shaping to be measured.
    qreal advance(const QString& unit) {
        auto found = advances.constFind(unit);
        if (found == advances.constEnd()) {
            const qreal width = unit.size() == 1 ? exact.horizontalAdvance(unit.front())
                                                 : exact.horizontalAdvance(unit);
            found = advances.insert(unit, width);
        }
        return *found;
    }
    // The rows a line's ink covers: those its characters' inks cover together. A line
    // with characters beyond the first plane is measured as a whole.
    QRect ink(const QString& line) {
        QRect rows;
        for (const QChar c : line) {
            if (c.isSurrogate()) return metrics.tightBoundingRect(line);
            auto found = inks.constFind(c);
            if (found == inks.constEnd()) found = inks.insert(c, metrics.boundingRect(c));
            if (!found->isEmpty()) rows |= QRect(0, found->top(), 1, found->height());
        }
        return rows;
    }
};

// One paragraph's characters with where each starts: its width up to any point is a
// difference, so no line is measured character by character while it grows. Advances come
// in fractions of a pixel (a half-width character of a 15-pixel font is 7.5 wide); a width
// is rounded as a whole, as Qt rounds the advance of a string.
struct Run {
    std::vector<QString> units;
    std::vector<qreal> x;  // x[i]: where unit i starts; x.back(): the paragraph's width

    int width(std::size_t from, std::size_t to) const { return qRound(x[to] - x[from]); }
};

Run runOf(const QString& paragraph, FontMeasures& measures) {
    Run run{graphemes(paragraph), {0}};
    run.x.reserve(run.units.size() + 1);
    for (const QString& unit : run.units)
        run.x.push_back(run.x.back() + measures.advance(unit));
    return run;
}

// The end of the line starting at `start`: the last allowed break before the text
// overflows, or the overflowing character itself where the line has no break.
std::size_t lineEnd(const Run& run, std::size_t start, int width) {
    std::size_t lastBreak = start;
    const std::size_t size = run.units.size();
    for (std::size_t end = start + 1; end <= size; ++end) {
        if (run.width(start, end) > width && end - 1 > start)
            return lastBreak > start ? lastBreak : end - 1;
        if (end < size && canBreakBefore(run.units[end - 1], run.units[end])) lastBreak = end;
    }
    return size;
}

struct Line {
    QString text;
    int width;
};

void wrapParagraph(const QString& paragraph, FontMeasures& measures, int width,
                   std::vector<Line>& lines) {
    const Run run = runOf(paragraph, measures);
    const std::size_t size = run.units.size();
    if (size == 0) {
        lines.push_back({QString(), 0});
        return;
    }
    std::size_t start = 0;
    while (start < size) {
        const std::size_t end = lineEnd(run, start, width);
        std::size_t kept = end;
        // A wrapped line does not end with the space it was broken at...
        while (end < size && kept > start && run.units[kept - 1] == QLatin1String(" "))
            --kept;
        QString text;
        for (std::size_t i = start; i < kept; ++i)
            text += run.units[i];
        lines.push_back({text, run.width(start, kept)});
        start = end;
        // ...nor does the next one start with it.
        while (start < size && run.units[start] == QLatin1String(" "))
            ++start;
    }
}

std::vector<Line> wrap(const QString& caption, FontMeasures& measures, int width) {
    std::vector<Line> lines;
    if (caption.isEmpty()) return lines;
    for (const QString& paragraph : paragraphs(caption))
        wrapParagraph(paragraph, measures, width, lines);
    return lines;
}

// Kept until the application object goes, with the fonts it holds.
std::unique_ptr<std::map<QFont, FontMeasures>> measuredFonts;

void forgetMeasuredFonts() {
    measuredFonts.reset();
}

FontMeasures& measuresOf(const QFont& font) {
    if (!measuredFonts) {
        measuredFonts = std::make_unique<std::map<QFont, FontMeasures>>();
        qAddPostRoutine(forgetMeasuredFonts);
    }
    return measuredFonts->try_emplace(font, font).first->second;
}

}  // namespace

QStringList wrapCaption(const QString& caption, const QFont& font, int width) {
    QStringList lines;
    for (const Line& line : wrap(caption, measuresOf(font), width))
        lines << line.text;
    return lines;
}

// Lines sit one pixel size apart. The block is placed by its ink, which for a bold face
// reaches a pixel or two beyond the font's ascent and descent: placing it by those would
// cut off the top of a two-line name in a tile. A full-height ideograph sets the least
// extent, so lines of small glyphs keep the same baseline.
CaptionLayout layoutCaption(const QString& caption, const QFont& font, const QRect& box,
                            Qt::Alignment alignment) {
    CaptionLayout layout{caption, font, box, alignment, {}};
    FontMeasures& measures = measuresOf(font);
    const std::vector<Line> lines = wrap(caption, measures, box.width());
    if (lines.empty()) return layout;
    const int pixelSize = font.pixelSize();
    const int pitch = pixelSize > 0 ? pixelSize : measures.metrics.height();

    QRect ink = measures.ideograph;
    for (const Line& line : lines) {
        ink |= measures.ink(line.text);
    }
    const int inkHeight = static_cast<int>(lines.size() - 1) * pitch + ink.height();
    int baseline = box.top() - ink.top();
    if ((alignment & Qt::AlignVCenter) && inkHeight <= box.height())
        baseline += (box.height() - inkHeight) / 2;

    for (const Line& line : lines) {
        int left = box.left();
        if ((alignment & Qt::AlignHCenter) && line.width < box.width())
            left += (box.width() - line.width) / 2;
        layout.lines.emplace_back(QPoint(left, baseline), line.text);
        baseline += pitch;
    }
    return layout;
}

void drawCaption(QPainter& painter, const CaptionLayout& layout) {
    if (layout.lines.empty()) return;
    painter.save();
    painter.setFont(layout.font);
    painter.setClipRect(layout.box);
    for (const auto& [start, line] : layout.lines)
        painter.drawText(start, line);
    painter.restore();
}

}  // namespace qt
