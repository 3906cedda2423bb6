// The floor for any Qt program that shows the game's text: a bare window of the game's
// client size (443 x 325 pixels at 96 dpi) on the game's background, drawing one line of
// Japanese in IPAGothic 12 point bold. The start-up benchmark measures the game against
// this program.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

class Baseline : public QWidget {
public:
    Baseline() {
        font_.setBold(true);
        setWindowTitle(QStringLiteral("ヌベリカ baseline"));
        setFixedSize(443, 325);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The game's window background, which the start-up benchmark watches for.
        painter.fillRect(rect(), QColor(0xFF, 0xFF, 0xC0));
        painter.setFont(font_);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral(" 1番目の書から 10番目の書まで"));
    }

private:
    QFont font_{QStringLiteral("IPAGothic"), 12};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Baseline window;
    window.show();
    return app.exec();
}
