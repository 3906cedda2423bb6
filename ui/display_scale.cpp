/*
 * Has Qt round fractional screen scale factors to whole numbers, preferring down.
 */
#include "ui/display_scale.h"

#include <QGuiApplication>

namespace ui {

void keepWholeDevicePixels() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

}  // namespace ui
