// The game window Form17: builds every control from the layout, delivers pointer and
// key events to the game, and after each one redraws every control from the model.
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "game/board.h"
#include "ui/control_ref.h"
#include "ui/cursors.h"

namespace ui {

class ButtonView;
class KeyPreview;
class MouseRouter;

class GameWindow : public QWidget {
public:
    // Creating the window runs Form_Load, as the game expects before it is first shown.
    explicit GameWindow(game::Platform& platform, QWidget* parent = nullptr);
    ~GameWindow() override;

    game::Form17& form() { return form_; }
    QWidget* widgetOf(ControlRef control) const;
    double dpi() const { return dpi_; }
    const Cursors& cursors() const { return cursors_; }

    // Brings every widget in line with its control: visibility, enabled state, cursor,
    // caption, colours and the accessible name.
    void redraw();

    void showCentred();

private:
    struct View {
        ControlRef control;
        QWidget* widget;
        ButtonView* button;                  // the same widget, where it is a push button
        const QCursor* cursor = nullptr;     // last one set; nullptr: the arrow
        std::optional<game::Control> drawn;  // the state last drawn
    };

    void buildControls();
    QWidget* createControl(ControlRef control, QWidget* container);
    void setFocusOrder();
    void redrawView(View& view);
    void updateAccessibleText(View& view);
    void renewCursorsForScreen();

    game::Form17 form_;
    double dpi_;
    Cursors cursors_;
    MouseRouter* mouse_ = nullptr;
    KeyPreview* keys_ = nullptr;
    std::vector<View> views_;
};

}  // namespace ui
