#include "ui/images.h"

// Q_INIT_RESOURCE only works outside a namespace.
static void registerImages() {
    Q_INIT_RESOURCE(images);
}

namespace ui {

QString imagePath(const char* fileName) {
    static const bool registered = (registerImages(), true);
    (void)registered;
    return QStringLiteral(":/images/") + QLatin1String(fileName);
}

}  // namespace ui
