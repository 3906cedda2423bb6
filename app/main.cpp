// Start-up: the window's creation runs Form_Load; then it opens centred, the focus on
// "次へ", and the game reacts to events until the window closes.
#include <QApplication>

#include "ui/fonts.h"
#include "ui/game_window.h"
#include "ui/qt_platform.h"

int main(int argc, char* argv[]) {
    // Keep whole device pixels per logical pixel and let the logical dpi carry the rest
    // (120 dpi stays 120, at 12 twips a pixel), so the board's lines stay crisp.
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    ui::installFontSubstitutes();

    ui::QtPlatform platform;
    ui::GameWindow window(platform);
    platform.attach(&window);
    window.showCentred();
    return QApplication::exec();
}
