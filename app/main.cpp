// Start-up: the window's creation runs Form_Load; then it opens centred, the focus on
// "次へ", and the game reacts to events until the window closes.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "qt/display_scale.h"
#include "qt/game_window.h"
#include "qt/qt_platform.h"
#include "qt/text_locale.h"

int main(int argc, char* argv[]) {
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    qt::useUtf8Text();  // before the window and its title exist
    // Lets a desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Nuberika"));

    qt::QtPlatform platform;
    qt::GameWindow window(platform);
    platform.attach(&window);
    window.showCentred();
    const int status = QApplication::exec();
    // Qt 6.4's Wayland client can hang while it takes down its connection to the
    // compositor (its event thread stays waiting on a read): the window would be gone and
    // the process stay for good. The game keeps nothing to save, so there it ends now.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
