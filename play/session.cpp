/*
 * Session owns the game form, its geometry at one resolution and the pointer, and turns a front
 * end's neutral input into the game's handlers. An input that may bring news takes before() first,
 * runs one handler through Pointer or the shared handlers, then hands the saved state to
 * noteChanges. noteChanges counts score-line changes and announces a hint's newly filled slots or
 * new praise. A change of resolution or arrangement rebuilds only the geometry, so the pointer's
 * hold and the tap pick-up survive it. snapshot() adds the session's own fields to what snapshotOf
 * builds.
 */
#include "play/session.h"

#include <utility>
#include <vector>

#include "play/accessible.h"
#include "play/focus.h"
#include "play/handlers.h"

namespace play {

Session::Session(game::Platform& platform, double dpi, Arrangement arrangement)
    : form_(platform), geometry_(dpi, arrangement) {
    // Form_Load runs before the score line is read, so the caption it sets is the baseline and
    // does not count as a change.
    form_.Form_Load();
    scoreLine_ = form_.Label5.Caption;
}

void Session::setDpi(double dpi) {
    // The geometry caches pixels for one resolution, so a new one is built whole; an unchanged
    // resolution keeps the old one.
    if (dpi != geometry_.dpi()) geometry_ = Geometry(dpi, geometry_.arrangement());
}

void Session::setArrangement(Arrangement arrangement) {
    if (arrangement != geometry_.arrangement()) geometry_ = Geometry(geometry_.dpi(), arrangement);
}

bool Session::pointerMove(Point at) {
    // A move ignored during a drag reached no handler, so the score line is not checked.
    if (!pointer_.move(form_, geometry_, at)) return false;
    noteScoreLine();
    return true;
}

void Session::pointerPress(Point at, MouseButton button) {
    pointer_.press(form_, geometry_, at, button);
    noteScoreLine();
}

void Session::pointerRelease(Point at, MouseButton button) {
    // Taken before the release, which may drop a tile or click a button that fills slots or
    // changes the praise.
    const Before was = before();
    const auto clicked = pointer_.release(form_, geometry_, at, button);
    noteChanges(was, clicked);
}

void Session::pointerCancel() {
    pointer_.cancel();
}

void Session::click(ControlRef button) {
    // Hidden or disabled buttons stop here, before any state is taken or anything announced.
    if (!takesClick(form_, button)) return;
    const Before was = before();
    deliverClick(form_, button);
    noteChanges(was, button);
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
    // Every tap ends a pick-up first; only tapping a tile that holds a name sets one again below.
    picked_.reset();
    if (!control || !isTile(*control) || !isVisible(form_, *control)) return;
    if (source) {
        const Before was = before();
        // Tapping the picked tile itself drops nothing and just puts it down.
        if (*control != *source) dropTile(form_, control, *source);
        noteChanges(was);
        return;
    }
    if (game::Form17::holdsName(*modelOf(form_, *control))) picked_ = control;
}

bool Session::keyRelease(const Key& key, std::optional<ControlRef> focused) {
    // Auto-repeated releases and a form without KeyPreview reach nothing; false tells the caller
    // the game never saw the key.
    if (key.autoRepeat || !form_.KeyPreview) return false;
    const auto code = gameKeyCode(key);
    if (!code) return false;
    const Before was = before();
    const bool digit = key.kind == Key::Kind::MainRowDigit || key.kind == Key::Kind::KeypadDigit;
    // The focused tile hears its MouseMove before Form_KeyUp, the order the mouse would give.
    if (digit && focused && isTile(*focused) && isVisible(form_, *focused))
        deliverMove(form_, *focused);
    form_.Form_KeyUp(*code, key.shift);
    noteChanges(was);
    return true;
}

bool Session::openPanel(Panel panel) {
    // Goes through keyRelease, so with KeyPreview off the panel does not open either.
    return keyRelease({panel == Panel::Help ? Key::Kind::F1 : Key::Kind::F2});
}

Session::Before Session::before() const {
    Before was{form_.Label6.Caption, {}};
    for (int i = 0; i < game::TileCount; ++i)
        was.filled.at(i) = game::Form17::holdsName(form_.Label2.at(i));
    return was;
}

// The score line is a live region of its own. The praise comes with the last stage's
// score, and a hint fills slots that no one pointed at: both are news to a player who
// cannot see the board.
void Session::noteChanges(const Before& was, std::optional<ControlRef> clicked) {
    noteScoreLine();
    // Only Command3 and Command4 are checked for hint fills: a slot empty before and holding a
    // name now was filled by the click, e.g. slot 2 false before and named after gives {2}.
    if (clicked &&
        (clicked->name == ControlName::Command3 || clicked->name == ControlName::Command4)) {
        std::vector<int> filled;
        for (int i = 0; i < game::TileCount; ++i) {
            if (!was.filled.at(i) && game::Form17::holdsName(form_.Label2.at(i)))
                filled.push_back(i);
        }
        if (!filled.empty()) announce(hintPlaced(form_, *clicked, filled));
    }
    // Only a new, non-empty praise is announced; clearing it says nothing.
    if (form_.Label6.Caption != was.praise && !form_.Label6.Caption.empty())
        announce(form_.Label6.Caption);
}

void Session::noteScoreLine() {
    if (form_.Label5.Caption == scoreLine_) return;
    scoreLine_ = form_.Label5.Caption;
    // The count grows on every change, a return to an earlier caption included.
    ++scoreLineChanges_;
}

void Session::announce(std::string text) {
    announcement_ = std::move(text);
    // The count grows even for the same words, so a front end can tell a repeat from no news.
    ++announcements_;
}

ControlRef Session::focusAfter(ControlRef focused) const {
    const ControlRef next{ControlName::Command1};
    // A tile with no focusable neighbour in its grid falls back to Command1.
    if (isTile(focused)) return focusInGrid(form_, focused).value_or(next);
    if (takesClick(form_, focused)) return focused;
    return next;
}

Snapshot Session::snapshot() const {
    // snapshotOf leaves the tap pick-up and the live-region fields for the session to fill.
    Snapshot shot = snapshotOf(form_, geometry_, pointer_);
    shot.picked = picked();
    shot.scoreLine = scoreLine_;
    shot.scoreLineChanges = scoreLineChanges_;
    shot.announcement = announcement_;
    shot.announcements = announcements_;
    return shot;
}

}  // namespace play
