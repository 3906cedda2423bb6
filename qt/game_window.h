// The game window Form17: one widget for each control of the board, laid out from the
// board's geometry. Pointer and key events go to the board as neutral input, and after
// each one every widget is brought in line with the board's snapshot.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "game/board.h"
#include "play/session.h"
#include "qt/cursors.h"

namespace qt {

class ButtonView;
class KeyPreview;
class LabelView;
class PointerInput;

class GameWindow : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs Form_Load, as the game expects before it is first shown.
    explicit GameWindow(game::Platform& platform, QWidget* parent = nullptr);
    ~GameWindow() override;

    game::Form17& form() { return session_.form(); }
    QWidget* widgetOf(play::ControlRef control) const;
    double dpi() const { return session_.geometry().dpi(); }
    // The cursors of the screen the window is on; asking for them finishes the start-up.
    const Cursors& cursors();

    // Draws the board's snapshot: visibility, enabled state, cursors, captions, colours
    // and the accessible texts, and moves the keyboard focus where the board says.
    void redraw();

    void showCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View {
        View(play::ControlRef c, QWidget* w, LabelView* l = nullptr, ButtonView* b = nullptr)
            : control(c), widget(w), label(l), button(b) {}

        play::ControlRef control;
        QWidget* widget;
        LabelView* label;                          // the same widget, where it is a label or tile
        ButtonView* button;                        // the same widget, where it is a push button
        const QCursor* cursor = nullptr;           // last one set; nullptr: the arrow
        std::optional<play::AccessibleText> told;  // what assistive technology was told
    };

    // What the first frame does not show: the window icon, the cursors and what screen
    // readers are told. Runs just after the first frame is painted, or when asked for
    // before that; once only.
    void finishStartUp();

    void buildControls();
    View createControl(const play::Placement& row, QWidget* container);
    void setFocusOrder();
    std::optional<play::ControlRef> focusedControl() const;
    void redrawView(View& view, const play::ControlView& look);
    void setCursorOf(View& view, const play::ControlView& look);
    void showPointer(const play::Snapshot& shot);
    void renewCursorsForScreen();

    play::Session session_;
    std::optional<Cursors> cursors_;  // from the end of the start-up
    // After the session, so that they go first: they call into it.
    std::unique_ptr<PointerInput> pointer_;
    std::unique_ptr<KeyPreview> keys_;
    std::vector<View> views_;  // in the order of the snapshot's controls
    bool dragIconShown_ = false;
};

}  // namespace qt
