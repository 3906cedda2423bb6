#include "ui/game_window.h"

#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "ui/accessibility.h"
#include "ui/button_view.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/frame_view.h"
#include "ui/handlers.h"
#include "ui/images.h"
#include "ui/key_preview.h"
#include "ui/label_view.h"
#include "ui/layout.h"
#include "ui/mouse_router.h"
#include "ui/picture_view.h"

namespace ui {

namespace {

constexpr Qt::WindowFlags FixedWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

LabelLook lookOf(ControlName name) {
    switch (name) {
        case ControlName::Label1:
        case ControlName::Label2:
            return {.transparent = false, .border = true, .alignment = Qt::AlignCenter};
        case ControlName::Label7:
            return {
                .transparent = false, .border = true, .alignment = Qt::AlignLeft | Qt::AlignTop};
        default:
            return {.transparent = true, .border = false, .alignment = Qt::AlignCenter};
    }
}

// Whether two states of a control draw the same; cursor and visibility are set apart.
bool looksSame(const game::Control& a, const game::Control& b) {
    return a.Caption == b.Caption && a.ForeColor == b.ForeColor && a.BackColor == b.BackColor &&
           a.FontSize == b.FontSize && a.FontBold == b.FontBold && a.Enabled == b.Enabled;
}

double screenDpi(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

GameWindow::GameWindow(game::Platform& platform, QWidget* parent)
    : QWidget(parent, FixedWindow),
      form_(platform),
      dpi_(screenDpi(*this)),
      cursors_(devicePixelRatio()) {
    installFontSubstitutes();
    installAccessibleRoles();
    setWindowTitle(QStringLiteral("ヌベリカ"));
    setWindowIcon(gameWindowIcon());
    setFixedSize(twipsToPixels(ClientWidthTwips, dpi_), twipsToPixels(ClientHeightTwips, dpi_));
    QPalette background = palette();
    background.setColor(QPalette::Window, toQColor(game::WindowBack, background));
    setPalette(background);
    setAutoFillBackground(true);

    mouse_ = new MouseRouter(form_, cursors_, *this, [this] { redraw(); });
    mouse_->watch(*this, {ControlName::Form});
    buildControls();
    setFocusOrder();

    form_.Form_Load();
    redraw();
    widgetOf({ControlName::Command1})->setFocus();

    create();
    keys_ = new KeyPreview(
        form_, [this] { redraw(); }, this);
    windowHandle()->installEventFilter(keys_);
}

// The event filters go first: they call into the model, which dies before the widgets.
GameWindow::~GameWindow() {
    delete keys_;
    delete mouse_;
}

QWidget* GameWindow::widgetOf(ControlRef control) const {
    if (control.name == ControlName::Form) return const_cast<GameWindow*>(this);
    for (const View& view : views_) {
        if (view.control == control) return view.widget;
    }
    return nullptr;
}

// Rows come from the top of each container's stacking order down, so each new control
// goes beneath the ones made before it.
void GameWindow::buildControls() {
    for (const Placement& row : windowLayout()) {
        QWidget* container = widgetOf(row.container);
        QWidget* widget = createControl(row.control, container);
        widget->setGeometry(twipsToPixels(row, dpi_));
        widget->lower();
        mouse_->watch(*widget, row.control);
        auto* button = dynamic_cast<ButtonView*>(widget);
        if (button) {
            connect(button, &QPushButton::clicked, this, [this, control = row.control] {
                deliverClick(form_, control);
                redraw();
            });
        }
        views_.push_back({row.control, widget, button, nullptr, std::nullopt});
    }
}

QWidget* GameWindow::createControl(ControlRef control, QWidget* container) {
    const game::Control* model = modelOf(form_, control);
    switch (control.name) {
        case ControlName::Frame1:
        case ControlName::Frame2:
            return new FrameView(container);
        case ControlName::Image1: {
            const int side = twipsToPixels(PanelPictureTwips, dpi_);
            return new PictureView(
                panelPicture(), [] { return doubleResolutionImage("panel_picture.bmp"); },
                QSize(side, side), container);
        }
        default:
            break;
    }
    if (isButton(control)) return new ButtonView(*model, dpi_, container);
    return new LabelView(*model, lookOf(control.name), dpi_, container);
}

void GameWindow::setFocusOrder() {
    using enum ControlName;
    const ControlName order[] = {Command1, Command2, Command3, Command4,
                                 Command5, Command6, Command7, Command8};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(widgetOf({order[i - 1]}), widgetOf({order[i]}));
}

void GameWindow::redraw() {
    renewCursorsForScreen();
    for (View& view : views_)
        redrawView(view);
}

// The cursors follow the window to a screen of another device pixel ratio.
void GameWindow::renewCursorsForScreen() {
    const qreal ratio = devicePixelRatio();
    if (Cursors::imageRatioFor(ratio) == cursors_.imageRatio) return;
    cursors_ = Cursors(ratio);
    for (View& view : views_) {
        if (view.cursor) view.widget->setCursor(*view.cursor);
    }
}

// What a screen reader says follows what is drawn. Names are set only when they change:
// each setting goes on to assistive technology.
void GameWindow::updateAccessibleText(View& view) {
    const AccessibleText text = accessibleTextOf(form_, view.control);
    if (view.widget->accessibleName() != text.name) view.widget->setAccessibleName(text.name);
    if (view.widget->accessibleDescription() != text.description)
        view.widget->setAccessibleDescription(text.description);
}

void GameWindow::redrawView(View& view) {
    const game::Control* model = modelOf(form_, view.control);
    if (!model) return updateAccessibleText(view);
    view.widget->setEnabled(model->Enabled);
    view.widget->setVisible(model->Visible);
    // Setting a cursor goes to the display server, so only a change is passed on.
    const QCursor* cursor = cursors_.over(view.control, model);
    if (cursor != view.cursor) {
        view.cursor = cursor;
        if (cursor)
            view.widget->setCursor(*cursor);
        else
            view.widget->unsetCursor();
    }
    // Repainting every control after every event would cost a millisecond an event;
    // only a control that looks different now is drawn again.
    if (view.drawn && looksSame(*view.drawn, *model)) return;
    view.drawn = *model;
    if (view.button) view.button->sync();
    view.widget->update();

    updateAccessibleText(view);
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

}  // namespace ui
