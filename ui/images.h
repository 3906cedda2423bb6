// The six images of the game window, built into the program as Qt resources.
#pragma once

#include <QString>

namespace ui {

// The resource path of a file under ui/images; makes sure the resources are registered,
// which a static library cannot do on its own.
QString imagePath(const char* fileName);

}  // namespace ui
