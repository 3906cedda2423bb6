#include "ui/key_preview.h"

#include <QKeyEvent>

#include "ui/key_mapping.h"

namespace ui {

KeyPreview::KeyPreview(game::Form17& form, std::function<void()> redraw, QObject* parent)
    : QObject(parent), form_(form), redraw_(std::move(redraw)) {}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyRelease || !form_.KeyPreview) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Holding a key down repeats release and press; only the real release counts.
    if (key->isAutoRepeat()) return false;
    if (const auto code = gameKeyCode(*key)) {
        form_.Form_KeyUp(*code, shiftState(key->modifiers()));
        redraw_();
    }
    return false;
}

}  // namespace ui
