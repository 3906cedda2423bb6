// The honest floor for the game's start-up: one widget of the game's client size that
// draws the game's first frame, recorded at build time by record_frame: the same
// rectangles, lines, fonts and lines of text at the same places, with no layout, no
// wrapping, no controls and no game behind them. Whatever the game spends beyond this on
// its way to the first frame is the price of being a game rather than a picture of one.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace {

struct FrameFont {
    const char16_t* family;
    int pixelSize;
    bool bold;
};

// 'f' a filled rectangle, 'r' a rectangle's outline, 'l' a line from (x, y) to (w, h),
// 't' a line of text with its baseline starting at (x, y).
struct FrameOp {
    char kind;
    double x, y, w, h;
    unsigned colour;  // 0xRRGGBB
    int font;
    const char16_t* text;
};

#include "first_frame_ops.inc"

class Floor : public QWidget {
public:
    Floor() {
        for (const FrameFont& f : frameFonts) {
            QFont font(QString::fromUtf16(f.family));
            font.setPixelSize(f.pixelSize);
            font.setBold(f.bold);
            font.setStyleStrategy(QFont::PreferMatch);
            fonts_.push_back(font);
        }
        setWindowTitle(QStringLiteral("ヌベリカ floor"));
        setFixedSize(443, 325);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        int font = -1;
        for (const FrameOp& op : frameOps) {
            const QColor colour = QColor::fromRgb(op.colour);
            switch (op.kind) {
                case 'f':
                    painter.fillRect(QRectF(op.x, op.y, op.w, op.h), colour);
                    break;
                case 'r':
                    painter.setPen(colour);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(QRectF(op.x, op.y, op.w, op.h));
                    break;
                case 'l':
                    painter.setPen(colour);
                    painter.drawLine(QPointF(op.x, op.y), QPointF(op.w, op.h));
                    break;
                case 't':
                    if (op.font != font) painter.setFont(fonts_[font = op.font]);
                    painter.setPen(colour);
                    painter.drawText(QPointF(op.x, op.y), QString::fromUtf16(op.text));
                    break;
            }
        }
    }

private:
    std::vector<QFont> fonts_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Floor window;
    window.show();
    return app.exec();
}
