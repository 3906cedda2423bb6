#include "play/session.h"

#include "play/handlers.h"

namespace play {

Session::Session(game::Platform& platform, double dpi) : form_(platform), geometry_(dpi) {
    form_.Form_Load();
    scoreLine_ = form_.Label5.Caption;
}

void Session::setDpi(double dpi) {
    if (dpi != geometry_.dpi()) geometry_ = Geometry(dpi);
}

bool Session::pointerMove(Point at) {
    if (!pointer_.move(form_, geometry_, at)) return false;
    noteScoreLine();
    return true;
}

void Session::pointerPress(Point at, MouseButton button) {
    pointer_.press(form_, geometry_, at, button);
    noteScoreLine();
}

void Session::pointerRelease(Point at, MouseButton button) {
    pointer_.release(form_, geometry_, at, button);
    noteScoreLine();
}

void Session::pointerCancel() {
    pointer_.cancel();
}

void Session::click(ControlRef button) {
    if (!takesClick(form_, button)) return;
    deliverClick(form_, button);
    noteScoreLine();
}

// A picked-up tile that has since left play, or given up its name, is down again.
std::optional<ControlRef> Session::picked() const {
    if (!picked_ || !isVisible(form_, *picked_) ||
        !game::Form17::holdsName(*modelOf(form_, *picked_)))
        return std::nullopt;
    return picked_;
}

void Session::tap(std::optional<ControlRef> control) {
    const std::optional<ControlRef> source = picked();
    picked_.reset();
    if (!control || !isTile(*control) || !isVisible(form_, *control)) return;
    if (source) {
        if (*control != *source) dropTile(form_, control, *source);
        noteScoreLine();
        return;
    }
    if (game::Form17::holdsName(*modelOf(form_, *control))) picked_ = control;
}

bool Session::keyRelease(const Key& key) {
    if (key.autoRepeat || !form_.KeyPreview) return false;
    const auto code = gameKeyCode(key);
    if (!code) return false;
    form_.Form_KeyUp(*code, key.shift);
    noteScoreLine();
    return true;
}

void Session::noteScoreLine() {
    if (form_.Label5.Caption == scoreLine_) return;
    scoreLine_ = form_.Label5.Caption;
    ++scoreLineChanges_;
}

ControlRef Session::focusAfter(ControlRef focused) const {
    if (takesClick(form_, focused)) return focused;
    return {ControlName::Command1};
}

Snapshot Session::snapshot() const {
    Snapshot shot = snapshotOf(form_, geometry_, pointer_);
    shot.picked = picked();
    shot.scoreLine = scoreLine_;
    shot.scoreLineChanges = scoreLineChanges_;
    return shot;
}

}  // namespace play
