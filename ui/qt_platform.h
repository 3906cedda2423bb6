// The game's platform on Qt: a clock-seeded generator, the desktop's bell, and the
// window it closes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <random>

#include "game/board.h"

namespace ui {

class QtPlatform : public game::Platform {
public:
    // The window to close; set once it exists, since the window needs the platform first.
    void attach(QWidget* window) { window_ = window; }

    void reseed() override;
    double draw() override;
    void beep() override;
    void closeWindow() override;

private:
    std::mt19937_64 generator_{std::random_device{}()};
    QPointer<QWidget> window_;
};

}  // namespace ui
