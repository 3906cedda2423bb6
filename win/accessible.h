// What screen readers read from the window through Microsoft Active Accessibility (and
// UI Automation, which reads it through its MSAA proxy): the client area as one object
// whose children are the board's controls, each with the board's role, name,
// description and states, and the events that tell of their changes.
#pragma once

#include <windows.h>

#include <optional>

#include "play/snapshot.h"

namespace win {

// What the accessible object asks of the window it stands for.
class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;
    virtual HWND window() const = 0;
    // The board as the screen shows it now.
    virtual const play::Snapshot& shown() const = 0;
    virtual const play::Geometry& geometry() const = 0;
    // The control under a point of the client area, in pixels.
    virtual std::optional<play::ControlRef> controlAt(POINT client) const = 0;
    // The button with the keyboard focus, while the window has it.
    virtual std::optional<play::ControlRef> keyboardFocus() const = 0;
    // Assistive technology presses a button or gives it the focus: asked now, done as the
    // window's next message, as any other input.
    virtual void requestPress(play::ControlRef button) = 0;
    virtual void requestFocus(play::ControlRef button) = 0;
};

class BoardAccessible;

class Accessibility {
public:
    explicit Accessibility(AccessibleSource& source) : source_(source) {}
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // The answer to WM_GETOBJECT for the client area; nothing for any other object, which
    // the window leaves to Windows.
    std::optional<LRESULT> answer(WPARAM flags, LPARAM objectId);

    // Raises the events of what changed between what was shown and what is shown now,
    // the score line's new text among them: a live region's change, which screen readers
    // announce.
    void tellChanges(const play::Snapshot& before, const play::Snapshot& after,
                     std::optional<play::ControlRef> focusBefore,
                     std::optional<play::ControlRef> focusAfter);
    // The focus came to the window, or left it.
    void tellFocus(std::optional<play::ControlRef> focus);

    // The window is going: any object handed out answers nothing from now on.
    void disconnect();

private:
    AccessibleSource& source_;
    BoardAccessible* object_ = nullptr;  // made on the first request and kept
    bool comReady_ = false;
};

// The child number of a control: its place in the snapshot, the window itself being 0.
long childIdOf(const play::Snapshot& shot, play::ControlRef control);

}  // namespace win
