// The game window Form17 as one Win32 window: its messages become the play layer's
// neutral input, and after each one the board's snapshot is drawn with GDI. The controls
// are no windows of their own: the board says which one the pointer is over, and the
// window draws them all, gives the keyboard focus among its buttons and tells screen
// readers about them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "game/board.h"
#include "play/session.h"
#include "win/accessible.h"
#include "win/back_buffer.h"
#include "win/fonts.h"
#include "win/images.h"

namespace win {

class GameWindow final : private AccessibleSource {
public:
    // Creating the window runs Form_Load, as the game expects before it is first shown.
    // The window is made hidden, laid out at the resolution of the monitor it opens on.
    GameWindow(HINSTANCE instance, game::Platform& platform);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    HWND handle() const { return window_; }

    // Shows the window centred on its monitor, painted at once, the focus on "次へ".
    void showCentred(int showCommand);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Input: each message as the layer's input, then the board drawn again.
    void pointerMoved(LPARAM position);
    void buttonPressed(UINT message, LPARAM position);
    void buttonReleased(UINT message, WPARAM keys, LPARAM position);
    void captureLost();
    bool keyPressed(WPARAM virtualKey, LPARAM keyData);
    void keyReleased(WPARAM virtualKey, LPARAM keyData);
    void pressButton(play::ControlRef button);
    void moveFocus(play::ControlRef button);

    // Output.
    void redraw();
    void paint();
    void showPointer();
    void layOut(UINT dpi);
    SIZE windowSize() const;
    double dpi() const { return session_.geometry().dpi(); }

    // AccessibleSource
    HWND window() const override { return window_; }
    const play::Snapshot& shown() const override { return shown_; }
    const play::Geometry& geometry() const override { return session_.geometry(); }
    std::optional<play::ControlRef> controlAt(POINT client) const override;
    std::optional<play::ControlRef> keyboardFocus() const override;
    void requestPress(play::ControlRef button) override;
    void requestFocus(play::ControlRef button) override;

    play::Session session_;
    play::Snapshot shown_;  // what the screen shows
    play::ControlRef focused_{play::ControlName::Command1};
    std::optional<play::ControlRef> spacePressed_;  // the button Space is holding down
    bool releasingCapture_ = false;
    bool sceneDrawn_ = false;                    // whether the back buffer holds the snapshot shown
    std::optional<play::ControlRef> drawnRing_;  // the focus ring in the back buffer
    std::optional<play::ControlRef> drawnKeyPress_;  // the button drawn held by Space
    std::wstring face_;
    Fonts fonts_;
    Images images_;
    BackBuffer buffer_;
    Accessibility accessibility_{*this};
    HWND window_ = nullptr;
};

}  // namespace win
