// Records the game's first frame as Qt paints it: every fill, line and line of text of
// the window and its controls, in order, as a QPicture file. The honest floor replays it.
//   record_frame OUTPUT.pic       (run on the offscreen platform, at 96 dpi)
#include <QApplication>
#include <QPicture>
#include <cstdio>
#include <random>

#include "ui/display_scale.h"
#include "ui/game_window.h"

namespace {

// A fixed deal, so that the recorded frame is the same on every build.
class FixedPlatform : public game::Platform {
public:
    void reseed() override {}
    double draw() override { return std::uniform_real_distribution<double>(0, 1)(generator_); }
    void beep() override {}
    void closeWindow() override {}

private:
    std::mt19937 generator_{1998};
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_frame OUTPUT.pic\n");
        return 2;
    }
    ui::keepWholeDevicePixels();
    QApplication application(argc, argv);
    FixedPlatform platform;
    ui::GameWindow window(platform);
    QPicture picture;
    window.render(&picture);
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "record_frame: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
