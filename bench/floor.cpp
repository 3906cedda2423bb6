// The honest floor for the game's start-up: one widget of the game's client size that
// replays the game's first frame, recorded by record_frame: the same fills, lines, fonts,
// sizes and lines of text at the same places, with no layout, wrapping, controls or game
// behind them. Whatever the game spends beyond this on its way to the first frame is the
// price of being a game rather than a picture of one.
#include <QApplication>
#include <QPainter>
#include <QPicture>
#include <QWidget>

namespace {

class Floor : public QWidget {
public:
    explicit Floor(const QString& pictureFile) {
        picture_.load(pictureFile);
        setWindowTitle(QStringLiteral("ヌベリカ floor"));
        setFixedSize(443, 325);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        picture_.play(&painter);
    }

private:
    QPicture picture_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Floor window(QStringLiteral(NUBERIKA_FIRST_FRAME_PICTURE));
    window.show();
    return app.exec();
}
