#include "win/game_window.h"

#include <string>
#include <utility>

#include "play/focus.h"
#include "win/debug_log.h"
#include "win/dpi.h"
#include "win/input.h"
#include "win/painter.h"
#include "win/text.h"

namespace win {

namespace {

using play::ControlName;
using play::ControlRef;

constexpr const wchar_t* ClassName = L"Nuberika";
// A fixed single border with a title, the system menu and the close button: no resizing,
// no minimise or maximise button.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExStyle = 0;

// Messages of Windows 8.1 and 10 that the headers for Windows 7 leave out.
constexpr UINT DpiChangedMessage = 0x02E0;
constexpr UINT DpiScaledSizeMessage = 0x02E4;

// What assistive technology asked of the window, done as its next message.
constexpr UINT PressRequest = WM_APP + 1;
constexpr UINT FocusRequest = WM_APP + 2;
// The first frame is on the screen.
constexpr UINT FirstFrameShown = WM_APP + 3;

void registerClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    // Every pixel is painted by the window: no background to erase, no class cursor to
    // flicker before the board's own.
    RegisterClassExW(&windowClass);
}

RECT workAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

std::wstring faceForScreen() {
    HDC screen = GetDC(nullptr);
    std::wstring face = chooseFace(screen);
    ReleaseDC(nullptr, screen);
    return face;
}

}  // namespace

GameWindow::GameWindow(HINSTANCE instance, game::Platform& platform)
    : session_(platform), shown_(session_.snapshot()), face_(faceForScreen()), images_(instance) {
    registerClass(instance, windowProcedure);
    // Made where it will show, at the desktop's resolution, which is the monitor's on most
    // machines: then nothing needs moving before the first frame.
    const UINT desktopDpi = dpiOf(nullptr);
    session_.setDpi(desktopDpi);
    const play::PixelRect client = session_.geometry().client();
    const SIZE size = windowSizeFor({client.width, client.height}, Style, ExStyle, desktopDpi);
    const RECT work = workAreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    const std::wstring title = widen(play::WindowTitle);
    window_ = CreateWindowExW(ExStyle, ClassName, title.c_str(), Style,
                              work.left + (work.right - work.left - size.cx) / 2,
                              work.top + (work.bottom - work.top - size.cy) / 2, size.cx, size.cy,
                              nullptr, nullptr, instance, this);
    layOut(dpiOf(window_));
    shown_ = session_.snapshot();
}

GameWindow::~GameWindow() {
    if (window_) DestroyWindow(window_);
}

// Where the window's monitor has another resolution than the desktop, the window takes
// the size for it, still centred on the monitor.
void GameWindow::showCentred(int showCommand) {
    const SIZE size = windowSize();
    RECT placed{};
    GetWindowRect(window_, &placed);
    if (placed.right - placed.left != size.cx || placed.bottom - placed.top != size.cy) {
        const RECT work = workAreaOf(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
        SetWindowPos(window_, nullptr, work.left + (work.right - work.left - size.cx) / 2,
                     work.top + (work.bottom - work.top - size.cy) / 2, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

LRESULT CALLBACK GameWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT GameWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            pointerMoved(lParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            buttonPressed(message, lParam);
            return 0;
        case WM_XBUTTONDOWN:
            buttonPressed(message, lParam);
            return TRUE;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            buttonReleased(message, wParam, lParam);
            return 0;
        case WM_XBUTTONUP:
            buttonReleased(message, wParam, lParam);
            return TRUE;
        case WM_CAPTURECHANGED:
            if (!releasingCapture_ && reinterpret_cast<HWND>(lParam) != window_) captureLost();
            return 0;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == window_ && LOWORD(lParam) == HTCLIENT) {
                SetCursor(images_.cursor(shown_.pointerCursor));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (keyPressed(wParam, lParam)) return 0;
            break;
        case WM_KEYUP:
            keyReleased(wParam, lParam);
            return 0;
        case WM_SYSKEYUP:
            // Alt with a digit still places a name; Alt alone goes on to the system menu.
            keyReleased(wParam, lParam);
            break;
        case WM_SYSCHAR:
            // The window has no menu for Alt and a character to open: only Alt+Space, its
            // system menu. Anything else would only beep.
            if (wParam != L' ') return 0;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            spacePressed_.reset();
            sceneDrawn_ = false;
            InvalidateRect(window_, nullptr, FALSE);
            if (message == WM_SETFOCUS) accessibility_.tellFocus(keyboardFocus());
            return 0;
        case DpiScaledSizeMessage: {
            const UINT newDpi = LOWORD(wParam);
            const SIZE size = windowSizeFor({play::twipsToPixels(play::ClientWidthTwips, newDpi),
                                             play::twipsToPixels(play::ClientHeightTwips, newDpi)},
                                            Style, ExStyle, newDpi);
            *reinterpret_cast<SIZE*>(lParam) = size;
            return TRUE;
        }
        case DpiChangedMessage: {
            layOut(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const SIZE size = windowSize();
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            redraw();
            return 0;
        }
        case WM_GETOBJECT:
            if (const auto answer = accessibility_.answer(wParam, lParam)) return *answer;
            break;
        case PressRequest:
            pressButton({static_cast<ControlName>(wParam)});
            return 0;
        case FocusRequest:
            moveFocus({static_cast<ControlName>(wParam)});
            return 0;
        case FirstFrameShown:
            finishStartUp();
            return 0;
        case WM_DESTROY:
            accessibility_.disconnect();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void GameWindow::pointerMoved(LPARAM position) {
    // A move while a tile is held changes nothing on the board: no redraw for it.
    if (session_.pointerMove(pointerAt(position, dpi()))) redraw();
}

// The window holds the mouse from the first button pressed until the last is released,
// as a window system captures it for a control.
void GameWindow::buttonPressed(UINT message, LPARAM position) {
    if (GetCapture() != window_) SetCapture(window_);
    session_.pointerPress(pointerAt(position, dpi()), buttonOf(message));
    // A push button pressed with the mouse takes the keyboard focus.
    if (const auto button = session_.pointer().pressedButton()) focused_ = *button;
    redraw();
}

void GameWindow::buttonReleased(UINT message, WPARAM keys, LPARAM position) {
    session_.pointerRelease(pointerAt(position, dpi()), buttonOf(message));
    if (!anyButtonHeld(keys) && GetCapture() == window_) {
        releasingCapture_ = true;
        ReleaseCapture();
        releasingCapture_ = false;
    }
    redraw();
}

// Another window took the mouse (a menu, a system dialog): whatever was held is let go.
void GameWindow::captureLost() {
    session_.pointerCancel();
    redraw();
}

// Tab and Shift+Tab move the focus along the buttons; Space holds the focused button down.
bool GameWindow::keyPressed(WPARAM virtualKey, LPARAM keyData) {
    const bool repeated = (static_cast<unsigned long long>(keyData) >> 30) & 1;
    const std::int16_t shift = currentShiftState();
    if (virtualKey == VK_TAB && (shift & ~1) == 0) {
        moveFocus(play::nextButtonFocus(session_.form(), focused_, shift == 0));
        return true;
    }
    if (virtualKey == VK_SPACE && !repeated && play::takesClick(session_.form(), focused_)) {
        spacePressed_ = focused_;
        redraw();
        return true;
    }
    return false;
}

// Key preview: the game hears every released key first; then Space presses the button it
// held down, where that still has the focus.
void GameWindow::keyReleased(WPARAM virtualKey, LPARAM keyData) {
    const bool heard = session_.keyRelease(releasedKey(virtualKey, keyData, currentShiftState()));
    if (virtualKey == VK_SPACE && spacePressed_) {
        const ControlRef button = *std::exchange(spacePressed_, std::nullopt);
        if (button == focused_) session_.click(button);
        redraw();
        return;
    }
    if (heard) redraw();
}

void GameWindow::pressButton(ControlRef button) {
    session_.click(button);
    redraw();
}

void GameWindow::moveFocus(ControlRef button) {
    if (!play::takesClick(session_.form(), button)) return;
    focused_ = button;
    spacePressed_.reset();
    redraw();
}

// Everything the board changed goes on the screen: the window is painted again where
// anything looks different, the focus goes where the board says, the pointer takes its
// shape, and screen readers hear of the changes.
void GameWindow::redraw() {
    const std::optional<ControlRef> focusBefore = keyboardFocus();
    focused_ = session_.focusAfter(focused_);
    if (spacePressed_ != focused_) spacePressed_.reset();
    const play::Snapshot before = std::exchange(shown_, session_.snapshot());
    const std::optional<ControlRef> focusAfter = keyboardFocus();
    bool changed = drawnRing_ != focusAfter || drawnKeyPress_ != spacePressed_ ||
                   shown_.controls.size() != before.controls.size();
    for (std::size_t i = 0; !changed && i < shown_.controls.size(); ++i)
        changed = !shown_.controls[i].looksSameAs(before.controls[i]);
    if (changed) {
        sceneDrawn_ = false;
        InvalidateRect(window_, nullptr, FALSE);
    }
    showPointer();
    accessibility_.tellChanges(before, shown_, focusBefore, focusAfter);
}

void GameWindow::paint() {
    PAINTSTRUCT paintInfo;
    HDC dc = BeginPaint(window_, &paintInfo);
    const play::PixelRect client = session_.geometry().client();
    if (buffer_.fit(dc, {client.width, client.height})) sceneDrawn_ = false;
    if (!sceneDrawn_) {
        drawnRing_ = keyboardFocus();
        drawnKeyPress_ = spacePressed_;
        const PaintTools tools{session_.geometry(), fonts_, images_, drawnRing_, drawnKeyPress_};
        paintBoard(buffer_.dc(), shown_, tools);
        sceneDrawn_ = true;
    }
    const RECT& r = paintInfo.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer_.dc(), r.left, r.top,
           SRCCOPY);
    EndPaint(window_, &paintInfo);
    // Posted messages come before input: nothing the pictures are needed for comes first.
    if (!startedUp_) PostMessageW(window_, FirstFrameShown, 0, 0);
}

void GameWindow::finishStartUp() {
    if (startedUp_) return;
    startedUp_ = true;
    loadImages();
    showPointer();
}

void GameWindow::loadImages() {
    images_.load(static_cast<UINT>(dpi()));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(images_.bigIcon()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(images_.smallIcon()));
}

// While the mouse is held the window sets the pointer itself: Windows asks for it only
// when the pointer moves over a window that does not hold the mouse.
void GameWindow::showPointer() {
    POINT at{};
    GetCursorPos(&at);
    const bool held = GetCapture() == window_;
    if (!held && WindowFromPoint(at) != window_) return;
    ScreenToClient(window_, &at);
    RECT client{};
    GetClientRect(window_, &client);
    if (held || PtInRect(&client, at)) SetCursor(images_.cursor(shown_.pointerCursor));
}

void GameWindow::layOut(UINT newDpi) {
    session_.setDpi(newDpi);
    fonts_.set(face_, newDpi);
    if (startedUp_) loadImages();
    sceneDrawn_ = false;
    InvalidateRect(window_, nullptr, FALSE);
#ifndef NDEBUG
    HDC screen = GetDC(window_);
    debugLog("font asked for: " + narrow(face_) +
             ", obtained: " + narrow(obtainedFace(screen, fonts_.get(12, true))) + "; " +
             std::to_string(newDpi) + " dpi");
    ReleaseDC(window_, screen);
#endif
}

// The window's size for the board's client area, with the title bar and border it has now.
SIZE GameWindow::windowSize() const {
    RECT outer{}, inner{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &inner);
    const play::PixelRect client = session_.geometry().client();
    return {client.width + (outer.right - outer.left) - inner.right,
            client.height + (outer.bottom - outer.top) - inner.bottom};
}

std::optional<ControlRef> GameWindow::controlAt(POINT client) const {
    return session_.geometry().controlAt(
        session_.form(), play::pixelsToTwips(client.x + 0.5, client.y + 0.5, dpi()));
}

std::optional<ControlRef> GameWindow::keyboardFocus() const {
    if (!window_ || GetFocus() != window_ || !play::takesClick(session_.form(), focused_))
        return std::nullopt;
    return focused_;
}

void GameWindow::requestPress(ControlRef button) {
    PostMessageW(window_, PressRequest, static_cast<WPARAM>(button.name), 0);
}

void GameWindow::requestFocus(ControlRef button) {
    PostMessageW(window_, FocusRequest, static_cast<WPARAM>(button.name), 0);
}

}  // namespace win
