// Records the game's first frame as Qt paints it: every rectangle, line and line of text
// of the window and its controls, in order, with its colour, pen and font, written as a
// C++ table that the honest floor (floor.cpp) draws straight from.
//   record_frame OUTPUT.inc       (run on the offscreen platform, at 96 dpi)
#include <QApplication>
#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <cstdio>

#include "qt/display_scale.h"
#include "qt/game_window.h"
#include "scripted_platform.h"

namespace {

// Backslashes are doubled before quotes are escaped, so each escaped quote's added backslash is
// not doubled again; a"b\c becomes a\"b\\c, ready to sit inside a u"..." literal of the table.
QString escaped(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
}

// Writes each drawing operation as a row of the table, in window coordinates.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any itself, so each primitive arrives
    // here as drawn.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // One table line per recorded operation, each already ending in ",\n".
    QString rows;
    // Distinct font initialisers in order of first use; a text row's font column is its position
    // here.
    QStringList fonts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only pen, brush and transform are kept; the draw calls read these cached values.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }

    // A rectangle with a solid brush and a pen gives two rows, the fill before the outline; other
    // brush patterns leave no fill row.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r = transform_.mapRect(rects[i]);
            if (brush_.style() == Qt::SolidPattern)
                row('f', r.x(), r.y(), r.width(), r.height(), brush_.color());
            if (pen_.style() != Qt::NoPen)
                row('r', r.x(), r.y(), r.width(), r.height(), pen_.color());
        }
    }
    // The integer forms convert and go through the floating ones, so the same pen and brush rules
    // apply.
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        // A line drawn without a pen leaves no row.
        if (pen_.style() == Qt::NoPen) return;
        for (int i = 0; i < count; ++i) {
            const QLineF l = transform_.map(lines[i]);
            row('l', l.x1(), l.y1(), l.x2(), l.y2(), pen_.color());
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFont& font = item.font();
        // The key is the FrameFont initialiser itself, so two texts in the same family, size and
        // weight share one index: the first font seen gets 0, the next new one 1.
        const QString key = QStringLiteral("{u\"%1\", %2, %3}")
                                .arg(font.family())
                                .arg(font.pixelSize())
                                .arg(font.bold() ? "true" : "false");
        qsizetype index = fonts.indexOf(key);
        if (index < 0) {
            index = fonts.size();
            fonts << key;
        }
        // The point is where the text's baseline starts, mapped into window coordinates as floor
        // draws it.
        const QPointF at = transform_.map(p);
        rows += QStringLiteral("    {'t', %1, %2, 0, 0, 0x%3, %4, u\"%5\"},\n")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(pen_.color().rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(index)
                    .arg(escaped(item.text()));
    }
    // Pixmaps and polygons are dropped and never reach the table.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    // Non-text rows carry font 0 and a null text; a line row keeps its end point in the w and h
    // columns.
    void row(char kind, qreal x, qreal y, qreal w, qreal h, const QColor& colour) {
        // rgb() gives 0xAARRGGBB; the mask drops the alpha and the field pads to six hex digits,
        // so opaque black 0xFF000000 is written 000000.
        rows += QStringLiteral("    {'%1', %2, %3, %4, %5, 0x%6, 0, nullptr},\n")
                    .arg(QLatin1Char(kind))
                    .arg(x)
                    .arg(y)
                    .arg(w)
                    .arg(h)
                    .arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

// Reports a 443 x 325, 96 dpi, 32-bit device at ratio 1; the engine is mutable because
// paintEngine() is const yet hands out a writable pointer.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 443;
            case PdmHeight:
                return 325;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_frame OUTPUT.inc\n");
        return 2;
    }
    // As in the game's own start-up, this comes before the application object exists.
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    // A fixed deal, so that the recorded frame is the same on every build.
    testing_support::ScriptedPlatform platform(1998);
    qt::GameWindow window(platform);
    RecordingDevice device;
    // Renders the window and its child controls into the device, with no window on screen, so
    // every draw call passes through RecordingEngine.
    window.render(&device);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "record_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    // Fonts fill %1, joined one per line; the rows fill %2 unchanged.
    const QString table = QStringLiteral(
                              "// Written by record_frame: the game's first frame, operation by "
                              "operation.\nconst FrameFont frameFonts[] = {\n    %1,\n};\n"
                              "const FrameOp frameOps[] = {\n%2};\n")
                              .arg(device.engine.fonts.join(QStringLiteral(",\n    ")))
                              .arg(device.engine.rows);
    // Written as UTF-8 so the Japanese names keep their characters inside the u"" literals.
    out.write(table.toUtf8());
    return 0;
}
