// The window's key preview: every key released in the window reaches Form_KeyUp first,
// whichever button has the focus. It watches the native window, which gets each key
// event once, before Qt hands it to the focused widget; the event then goes on, so the
// focused button still answers its own keys.
#pragma once

#include <QObject>
#include <functional>

#include "game/board.h"

namespace ui {

class KeyPreview : public QObject {
public:
    KeyPreview(game::Form17& form, std::function<void()> redraw, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    game::Form17& form_;
    std::function<void()> redraw_;
};

}  // namespace ui
