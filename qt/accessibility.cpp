/*
 * A Qt accessibility factory gives widgets that are AccessibleControls the board's role; for all
 * others it returns nullptr, leaving them to Qt's own interfaces.
 */
#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qt {

namespace {

QAccessibleInterface* windowWidgetInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* control = dynamic_cast<const AccessibleControl*>(widget);
    // Widgets that are not AccessibleControls, push buttons and the window included, get no
    // interface from this factory.
    if (!control) return nullptr;
    switch (control->accessibleRole()) {
        case play::Role::StaticText:
            return new QAccessibleWidget(widget, QAccessible::StaticText);
        case play::Role::Graphic:
            return new QAccessibleWidget(widget, QAccessible::Graphic);
        case play::Role::Grouping:
            return new QAccessibleWidget(widget, QAccessible::Grouping);
        case play::Role::Window:
        case play::Role::PushButton:
            break;
    }
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    // A function-local static makes repeated calls install the factory only once.
    static const bool installed = (QAccessible::installFactory(windowWidgetInterface), true);
    (void)installed;
}

void setAccessibleText(QWidget& widget, const play::AccessibleText& text) {
    const QString name = QString::fromStdString(text.name);
    const QString description = QString::fromStdString(text.description);
    // Comparing first keeps an unchanged text from raising an accessibility event.
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

}  // namespace qt
