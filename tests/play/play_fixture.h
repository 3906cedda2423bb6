// A game driven through the play layer, on a scripted platform that deals stage 1 in
// canonical order (book k on name tile k - 1), with points named the way a front end
// finds them: by the pixel under the pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/catalogue.h"
#include "play/session.h"
#include "scripted_platform.h"

namespace testing_support {

inline play::ControlRef nameTile(int i) {
    return {play::ControlName::Label1, i};
}
inline play::ControlRef slot(int i) {
    return {play::ControlName::Label2, i};
}
inline play::ControlRef control(play::ControlName name) {
    return {name, 0};
}

inline std::string book(int stage, int k) {
    return std::string(game::BookCatalogue::name(stage, k));
}

class PlayTest : public ::testing::Test {
protected:
    explicit PlayTest(double dpi = 96) : session(startInOrder(), dpi) {}

    ScriptedPlatform& startInOrder() {
        platform->queuePositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
        return *platform;
    }

    game::Form17& form() { return session.form(); }

    // The middle of the pixel at (x, y) of the client area, in twips.
    play::Point pixel(double x, double y) const {
        return play::pixelsToTwips(x + 0.5, y + 0.5, session.geometry().dpi());
    }
    // The middle of a control, or a point at an offset in pixels from its top-left corner.
    play::Point centre(play::ControlRef c) const {
        const play::PixelRect r = session.geometry().inClient(c);
        const int x = r.left + r.width / 2, y = r.top + r.height / 2;  // the pixel there
        return pixel(x, y);
    }
    play::Point at(play::ControlRef c, int dx, int dy) const {
        const play::PixelRect r = session.geometry().inClient(c);
        return pixel(r.left + dx, r.top + dy);
    }

    void drag(play::Point from, play::Point to) {
        session.pointerPress(from, play::MouseButton::Left);
        session.pointerMove(to);
        session.pointerRelease(to, play::MouseButton::Left);
    }
    void drag(play::ControlRef from, play::ControlRef to) { drag(centre(from), centre(to)); }
    void click(play::Point p) {
        session.pointerPress(p, play::MouseButton::Left);
        session.pointerRelease(p, play::MouseButton::Left);
    }
    void click(play::ControlRef c) { click(centre(c)); }
    void key(play::Key::Kind kind, int digit = 0) { session.keyRelease({kind, digit}); }

    std::unique_ptr<ScriptedPlatform> platform = std::make_unique<ScriptedPlatform>();
    play::Session session;
};

}  // namespace testing_support
