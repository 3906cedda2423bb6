#include "qt/key_preview.h"

#include <QKeyEvent>

#include "qt/key_mapping.h"

namespace qt {

KeyPreview::KeyPreview(play::Session& session, std::function<void()> redraw)
    : session_(session), redraw_(std::move(redraw)) {}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyRelease) return false;
    // Only a key the game heard can change the board.
    if (session_.keyRelease(keyOf(*static_cast<const QKeyEvent*>(event)))) redraw_();
    return false;
}

}  // namespace qt
