// The window's key preview: every key released in the window reaches the board first,
// whichever button has the focus. It watches the native window, which gets each key event
// once, before Qt hands it to the focused widget; the event then goes on, so the focused
// button still answers its own keys.
#pragma once

#include <QObject>
#include <functional>

#include "play/session.h"

namespace qt {

class KeyPreview : public QObject {
    Q_OBJECT

public:
    KeyPreview(play::Session& session, std::function<void()> redraw);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    play::Session& session_;
    std::function<void()> redraw_;
};

}  // namespace qt
