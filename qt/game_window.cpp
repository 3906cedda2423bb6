#include "qt/game_window.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "qt/accessibility.h"
#include "qt/button_view.h"
#include "qt/colours.h"
#include "qt/fonts.h"
#include "qt/frame_view.h"
#include "qt/images.h"
#include "qt/key_preview.h"
#include "qt/label_view.h"
#include "qt/picture_view.h"
#include "qt/pointer_input.h"
#include "qt/window_hints.h"

namespace qt {

namespace {

using play::ControlName;
using play::ControlRef;

// How long a window that is never shown waits before it finishes its start-up anyway.
constexpr std::chrono::milliseconds NoPaintStartUpDelay{5000};

constexpr Qt::WindowFlags FixedWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

double screenDpi(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

GameWindow::GameWindow(game::Platform& platform, QWidget* parent)
    : QWidget(parent, FixedWindow), session_(platform, screenDpi(*this)) {
    installFontSubstitutes();
    installAccessibleRoles();
    setWindowTitle(QString::fromUtf8(play::WindowTitle.data(),
                                     static_cast<qsizetype>(play::WindowTitle.size())));
    const play::PixelRect client = session_.geometry().client();
    setFixedSize(client.width, client.height);
    QPalette background = palette();
    background.setColor(QPalette::Window, toQColor(game::WindowBack, background));
    setPalette(background);
    setAutoFillBackground(true);

    pointer_ = std::make_unique<PointerInput>(session_, *this, [this] { redraw(); });
    buildControls();
    setFocusOrder();
    redraw();
    widgetOf({ControlName::Command1})->setFocus();

    create();
    declareFixedSize(*this);
    keys_ = std::make_unique<KeyPreview>(session_, [this] { redraw(); });
    windowHandle()->installEventFilter(keys_.get());
    windowHandle()->installEventFilter(this);
    QTimer::singleShot(NoPaintStartUpDelay, this, &GameWindow::finishStartUp);
}

GameWindow::~GameWindow() {
    if (dragIconShown_) QApplication::restoreOverrideCursor();
}

QWidget* GameWindow::widgetOf(ControlRef control) const {
    for (const View& view : views_) {
        if (view.control == control) return view.widget;
    }
    return nullptr;
}

// Rows come from the top of each container's stacking order down, so each new control
// goes beneath the ones made before it.
void GameWindow::buildControls() {
    views_.emplace_back(ControlRef{ControlName::Form}, this);
    pointer_->watch(*this);
    for (const play::Placement& row : play::windowLayout()) {
        View view = createControl(row, widgetOf(row.container));
        const play::PixelRect place = session_.geometry().inContainer(row.control);
        view.widget->setGeometry(place.left, place.top, place.width, place.height);
        view.widget->lower();
        pointer_->watch(*view.widget);
        if (view.button) {
            // The pointer's clicks come from the board; this is the keyboard's press of the
            // focused button and assistive technology's.
            connect(view.button, &QPushButton::clicked, this, [this, control = row.control] {
                session_.click(control);
                redraw();
            });
        }
        views_.push_back(view);
    }
}

GameWindow::View GameWindow::createControl(const play::Placement& row, QWidget* container) {
    const ControlRef control = row.control;
    const play::Role role = play::roleOf(control);
    switch (play::kindOf(control)) {
        case play::Kind::Frame:
            return View(control, new FrameView(role, container));
        case play::Kind::Picture: {
            const int side = play::twipsToPixels(play::PanelPictureTwips, dpi());
            return View(control, new PictureView(
                                     role, panelPicture,
                                     [] { return doubleResolutionImage("panel_picture.bmp"); },
                                     QSize(side, side), container));
        }
        case play::Kind::Button: {
            auto* button = new ButtonView(dpi(), container);
            return View(control, button, nullptr, button);
        }
        case play::Kind::Window:
        case play::Kind::NameTile:
        case play::Kind::Slot:
        case play::Kind::Label:
            break;
    }
    auto* label = new LabelView(role, dpi(), container);
    return View(control, label, label);
}

void GameWindow::setFocusOrder() {
    const auto& order = play::FocusOrder;
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(widgetOf({order[i - 1]}), widgetOf({order[i]}));
}

std::optional<ControlRef> GameWindow::focusedControl() const {
    const QWidget* focused = focusWidget();
    for (const View& view : views_) {
        if (view.widget == focused && view.button) return view.control;
    }
    return std::nullopt;
}

// The first frame is painted and flushed while the native window handles its first
// expose; the start-up finishes right after, before any other event. Should the window
// never be exposed, it still gets its icon and cursors in a while.
bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle() || event->type() != QEvent::Expose) return false;
    const bool handled = watched->event(event);
    if (windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        finishStartUp();
    }
    return handled;
}

void GameWindow::finishStartUp() {
    if (cursors_) return;
    setWindowIcon(gameWindowIcon());
    cursors_.emplace(devicePixelRatio());
    redraw();
}

const Cursors& GameWindow::cursors() {
    finishStartUp();
    return *cursors_;
}

void GameWindow::redraw() {
    // Taken before any button is hidden or disabled, which moves Qt's focus on by itself.
    const std::optional<ControlRef> focused = focusedControl();
    renewCursorsForScreen();
    const play::Snapshot shot = session_.snapshot();
    for (std::size_t i = 0; i < views_.size(); ++i)
        redrawView(views_[i], shot.controls[i]);
    showPointer(shot);
    if (focused) {
        QWidget* target = widgetOf(session_.focusAfter(*focused));
        if (target && !target->hasFocus()) target->setFocus();
    }
}

// The cursors follow the window to a screen of another device pixel ratio.
void GameWindow::renewCursorsForScreen() {
    const qreal ratio = devicePixelRatio();
    if (!cursors_ || Cursors::imageRatioFor(ratio) == cursors_->imageRatio) return;
    cursors_.emplace(ratio);
    for (View& view : views_) {
        if (view.cursor) view.widget->setCursor(*view.cursor);
    }
}

// The drag icon shows wherever the pointer goes while a tile is held. Otherwise each
// widget carries its control's cursor, and the window shows what the board says is under
// the pointer: Qt itself shows the arrow over a disabled widget, where the game keeps the
// hand over its buttons.
void GameWindow::showPointer(const play::Snapshot& shot) {
    if (!cursors_) return;
    if (shot.dragged && !dragIconShown_)
        QApplication::setOverrideCursor(*cursors_->of(shot.pointerCursor));
    else if (!shot.dragged && dragIconShown_)
        QApplication::restoreOverrideCursor();
    dragIconShown_ = shot.dragged.has_value();
    QWindow* native = windowHandle();
    if (dragIconShown_ || !native) return;
    const QCursor* own = cursors_->of(shot.pointerCursor);
    const QCursor wanted = own ? *own : QCursor(Qt::ArrowCursor);
    if (!(native->cursor() == wanted)) native->setCursor(wanted);
}

// Setting a cursor goes to the display server, so only a change is passed on.
void GameWindow::setCursorOf(View& view, const play::ControlView& look) {
    const QCursor* cursor = cursors_->of(look.cursor);
    if (cursor == view.cursor) return;
    view.cursor = cursor;
    if (cursor)
        view.widget->setCursor(*cursor);
    else
        view.widget->unsetCursor();
}

void GameWindow::redrawView(View& view, const play::ControlView& look) {
    if (look.kind != play::Kind::Window && look.kind != play::Kind::Frame) {
        view.widget->setEnabled(look.enabled);
        view.widget->setVisible(look.visible);
    }
    // Repainting every control after every event would cost a millisecond an event;
    // a label or button is drawn again only when it looks different now.
    if (view.label) view.label->setLook(look);
    if (view.button) view.button->setLook(look);
    if (!cursors_) return;
    setCursorOf(view, look);
    if (view.told != look.accessible) {
        view.told = look.accessible;
        setAccessibleText(*view.widget, look.accessible);
    }
}

void GameWindow::showCentred() {
    if (const QScreen* screen = this->screen()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    show();
    activateWindow();
    widgetOf({ControlName::Command1})->setFocus();
}

}  // namespace qt
