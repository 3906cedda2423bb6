#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/frame_view.h"
#include "ui/label_view.h"
#include "ui/picture_view.h"

namespace ui {

namespace {

// Said for a name tile whose name has been moved out. An empty name would leave a screen
// reader announcing a bare "text", or nothing, for half the board once play is under way;
// a word keeps every tile audible and tells the player it has nothing left to place.
const QString EmptyTileName = QStringLiteral("空き");

QString captionText(const game::Control& control) {
    QString text = QString::fromStdString(control.Caption);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString slotDescription(const game::Form17& form, int index) {
    QString description = QString::fromStdString(form.slotNumber(index)) + QStringLiteral("番の枠");
    const game::Colour back = form.Label2.at(index).BackColor;
    if (back == game::RightBack) return description + QStringLiteral("、正解");
    if (back == game::WrongBack || back == game::WrongBackLast)
        return description + QStringLiteral("、不正解");
    return description;
}

QAccessibleInterface* windowWidgetInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (dynamic_cast<LabelView*>(widget))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    if (dynamic_cast<PictureView*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (dynamic_cast<FrameView*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

AccessibleText accessibleTextOf(const game::Form17& form, ControlRef control) {
    switch (control.name) {
        case ControlName::Form:
            return {};  // the window reads its title
        case ControlName::Frame1:
            return {QStringLiteral("書名の札"), {}};
        case ControlName::Frame2:
            return {QStringLiteral("番号の枠"), {}};
        case ControlName::Image1:
            return {QStringLiteral("66と書かれた青い本の絵"), {}};
        case ControlName::Label1: {
            const QString caption = captionText(form.Label1.at(control.index));
            return {caption.isEmpty() ? EmptyTileName : caption, {}};
        }
        case ControlName::Label2: {
            // A slot that has just given up its name may be without a caption for the
            // moment; it stands for its number all the same.
            QString caption = captionText(form.Label2.at(control.index));
            if (caption.isEmpty()) caption = QString::fromStdString(form.slotNumber(control.index));
            return {caption, slotDescription(form, control.index)};
        }
        default:
            break;
    }
    const game::Control* model = modelOf(form, control);
    return {model ? captionText(*model) : QString(), {}};
}

void installAccessibleRoles() {
    static const bool installed = (QAccessible::installFactory(windowWidgetInterface), true);
    (void)installed;
}

}  // namespace ui
