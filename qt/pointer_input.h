// Hands every mouse event on the window's widgets to the board as a point in twips. Qt
// picks the widget under the pointer and captures the mouse for it; the board does its
// own picking by the game's stacking and capture rules, so the event ends at whichever
// widget it reached, and no widget, push buttons included, handles it itself.
#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

#include "play/session.h"

class QWidget;

namespace qt {

class PointerInput : public QObject {
    Q_OBJECT

public:
    PointerInput(play::Session& session, QWidget& window, std::function<void()> redraw);

    void watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    play::Point twipsOf(const QWidget& widget, QPointF position) const;

    play::Session& session_;
    QWidget& window_;
    std::function<void()> redraw_;
};

}  // namespace qt
