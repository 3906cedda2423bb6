// Turns pointer events on the window's controls into the game's MouseMove and DragDrop
// calls. Qt already hands a pointer event to the topmost visible widget under the
// pointer; every control widget has this filter and stops the event from reaching its
// container, so a control without an entry point swallows it.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "game/board.h"
#include "ui/control_ref.h"
#include "ui/cursors.h"

class QWidget;

namespace ui {

class MouseRouter : public QObject {
public:
    MouseRouter(game::Form17& form, const Cursors& cursors, QWidget& window,
                std::function<void()> redraw);
    ~MouseRouter() override;

    void watch(QWidget& widget, ControlRef control);
    std::optional<ControlRef> controlAt(QPoint globalPosition) const;
    bool dragging() const { return dragged_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onMove(ControlRef control);
    bool onPress(ControlRef control, Qt::MouseButton button);
    bool onRelease(ControlRef control, Qt::MouseButton button, QPoint globalPosition);
    void endDrag();

    game::Form17& form_;
    const Cursors& cursors_;
    QWidget& window_;
    std::function<void()> redraw_;
    QHash<const QObject*, ControlRef> controls_;
    std::optional<ControlRef> dragged_;
};

}  // namespace ui
