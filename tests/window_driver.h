// Drives the real game window the way a player does: mouse and key events go to the
// native window, and Qt hands them on to the widget under the pointer or with the focus.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "game/board.h"
#include "play/control_ref.h"
#include "qt/fonts.h"
#include "qt/game_window.h"

namespace testing_support {

using play::ControlName;
using play::ControlRef;

inline ControlRef nameTile(int i) {
    return {ControlName::Label1, i};
}
inline ControlRef slot(int i) {
    return {ControlName::Label2, i};
}
inline ControlRef control(ControlName name) {
    return {name, 0};
}

class WindowDriver {
public:
    explicit WindowDriver(game::Platform& platform) : window_(platform) {
        qt::installFontSubstitutes();
        window_.show();
        window_.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_)) qWarning("window did not become active");
    }

    qt::GameWindow& window() { return window_; }
    game::Form17& form() { return window_.form(); }
    QWindow* native() { return window_.windowHandle(); }
    QWidget* widget(ControlRef c) { return window_.widgetOf(c); }

    // A point inside a control, in the window's client coordinates.
    QPoint centre(ControlRef c) { return pointIn(c, widget(c)->rect().center()); }
    QPoint pointIn(ControlRef c, QPoint offset) { return widget(c)->mapTo(&window_, offset); }

    void moveTo(QPoint p) { QTest::mouseMove(native(), p); }
    // Qt drops a move to where the pointer already is, so come from one pixel away.
    void hover(ControlRef c) {
        moveTo(centre(c) + QPoint(1, 1));
        moveTo(centre(c));
    }
    void click(ControlRef c) { QTest::mouseClick(native(), Qt::LeftButton, {}, centre(c)); }
    void press(QPoint p) { QTest::mousePress(native(), Qt::LeftButton, {}, p); }
    void release(QPoint p) { QTest::mouseRelease(native(), Qt::LeftButton, {}, p); }
    void drag(QPoint from, QPoint to) {
        press(from);
        moveTo(to);
        release(to);
    }
    void drag(ControlRef from, ControlRef to) { drag(centre(from), centre(to)); }

    // A key pressed and released as the keyboard reports it: Qt's key and text, and the
    // physical key's X keyboard code.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0,
             const QString& text = {}) {
        keyEvent(QEvent::KeyPress, qtKey, modifiers, scanCode, text, false);
        keyEvent(QEvent::KeyRelease, qtKey, modifiers, scanCode, text, false);
    }
    void keyEvent(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                  const QString& text, bool autoRepeat) {
        QKeyEvent event(type, qtKey, modifiers, scanCode, 0, 0, text, autoRepeat);
        QCoreApplication::sendEvent(native(), &event);
    }

    // What is on screen.
    QImage shot() { return window_.grab().toImage(); }
    QColor pixel(ControlRef c, QPoint offset) { return shot().pixelColor(pointIn(c, offset)); }
    int inkPixels(ControlRef c, QColor ink) {
        const QImage image = shot();
        // Inside the border, which is drawn in black.
        const QRect area = QRect(pointIn(c, QPoint()), widget(c)->size()).adjusted(1, 1, -1, -1);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y) == ink;
        }
        return count;
    }

private:
    qt::GameWindow window_;
};

inline QColor rgb(game::Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace testing_support
