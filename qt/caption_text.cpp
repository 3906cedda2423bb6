#include "qt/caption_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "play/caption_breaks.h"

namespace qt {

namespace {

// A unit's UTF-8 bytes as a key, looked up without making a string of them.
struct UnitHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view unit) const {
        return std::hash<std::string_view>{}(unit);
    }
};

// What the window's fonts measure, kept per font: the same characters come back in
// label after label (every tile shares its kana with others), and each measurement
// shapes its text anew.
struct FontMeasures {
    QFontMetrics metrics;
    QFontMetricsF exact;
    std::unordered_map<std::string, qreal, UnitHash, std::equal_to<>> advances;
    QHash<QChar, QRect> inks;
    QRect ideograph;  // the ink of a full-height ideograph

    explicit FontMeasures(const QFont& font)
        : metrics(font), exact(font), ideograph(metrics.tightBoundingRect(QStringLiteral("漢"))) {}
    // A character on its own needs no shaping to be measured.
    qreal advance(std::string_view unit) {
        auto found = advances.find(unit);
        if (found == advances.end()) {
            const QString text = QString::fromUtf8(unit.data(), qsizetype(unit.size()));
            const qreal width = text.size() == 1 ? exact.horizontalAdvance(text.front())
                                                 : exact.horizontalAdvance(text);
            found = advances.emplace(unit, width).first;
        }
        return found->second;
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

struct Line {
    QString text;
    int width;
};

// The lines as every window breaks them, from the advances this font measures.
std::vector<Line> wrap(const QString& caption, FontMeasures& measures, int width) {
    const QByteArray utf8 = caption.toUtf8();
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    const std::vector<play::CaptionLine> breaks = play::breakCaption(
        text, width, [&measures](std::string_view unit) { return measures.advance(unit); });
    std::vector<Line> lines;
    lines.reserve(breaks.size());
    for (const play::CaptionLine& line : breaks) {
        const std::string_view bytes = line.textOf(text);
        lines.push_back({QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), line.width});
    }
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
