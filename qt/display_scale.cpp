/*
 * Rounds Qt's desktop scale factor down; call before the application exists.
 */
#include "qt/display_scale.h"

#include <QGuiApplication>

namespace qt {

void keepWholeDevicePixels() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

}  // namespace qt
