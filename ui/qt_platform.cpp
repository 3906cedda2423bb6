#include "ui/qt_platform.h"

#include <QApplication>
#include <chrono>

namespace ui {

void QtPlatform::reseed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double QtPlatform::draw() {
    // The top 53 bits as a fraction: never 1, which the distributions may round up to.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::closeWindow() {
    if (window_) window_->close();
}

}  // namespace ui
