// The cost of one handled event with its redraw, in one process: a drop that moves a name
// (the release of a drag from a name tile onto a slot) and the digit key that fills the
// last slot and so scores the stage. Each sample runs from delivering the event until Qt
// has handled everything it caused, the repaint of the changed controls included.
//   event_bench [SAMPLES]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "qt/display_scale.h"
#include "scripted_platform.h"
#include "window_driver.h"

namespace {

using testing_support::nameTile;
using testing_support::slot;
using testing_support::WindowDriver;

// Handles what is pending, the repaint included, and returns how long that took.
template <typename Deliver>
double timed(Deliver deliver) {
    QElapsedTimer timer;
    timer.start();
    deliver();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e3;
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void report(const char* what, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    std::printf("  %-44s %6zu events  median %7.1f us  p99 %7.1f us  worst %8.1f us\n", what,
                micros.size(), at(0.5), at(0.99), micros.back());
}

// Key for digit 1 to 9 or 0 of the main row, with its physical key code.
void pressDigit(WindowDriver& driver, int slotIndex) {
    const int digit = (slotIndex + 1) % 10;
    driver.key(Qt::Key_0 + digit, {}, static_cast<quint32>(digit == 0 ? 19 : 9 + digit),
               QString::number(digit));
}

}  // namespace

int main(int argc, char* argv[]) {
    qt::keepWholeDevicePixels();
    QApplication application(argc, argv);
    const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    testing_support::ScriptedPlatform platform(2026);  // a fixed generator, nothing scripted
    WindowDriver driver(platform);
    game::Form17& form = driver.form();
    settle();

    // A drop: a name goes from a name tile to an empty slot and, unmeasured, back again.
    std::vector<double> drops;
    while (static_cast<int>(drops.size()) < samples) {
        if (!form.stageOpen()) driver.click(testing_support::control(play::ControlName::Command1));
        const int tile = static_cast<int>(drops.size() % 10);
        const auto to = driver.centre(slot(tile));
        driver.press(driver.centre(nameTile(tile)));
        driver.moveTo(to);
        settle();
        drops.push_back(timed([&] { driver.release(to); }));
        driver.drag(slot(tile), nameTile(tile));
        settle();
    }

    // The key that fills the last slot: nine names placed unmeasured, the tenth timed.
    std::vector<double> scorings;
    while (static_cast<int>(scorings.size()) < samples) {
        driver.click(testing_support::control(play::ControlName::Command1));
        if (form.stageSize() != 10) continue;
        settle();
        for (int s = 0; s < 10; ++s) {
            driver.hover(nameTile(s));
            if (s < 9) {
                pressDigit(driver, s);
                settle();
            } else {
                scorings.push_back(timed([&] { pressDigit(driver, s); }));
            }
        }
        if (form.stageOpen()) {
            std::fprintf(stderr, "the last key did not score the stage\n");
            return 1;
        }
    }

    std::printf("One handled event with its redraw (%s platform)\n",
                qPrintable(QGuiApplication::platformName()));
    report("drop that moves a name onto a slot", drops);
    report("key that fills the last slot and scores", scorings);
    return 0;
}
