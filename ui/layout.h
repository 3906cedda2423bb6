// Where every control of the game window sits, in twips, and in which stacking order.
#pragma once

#include <QRect>
#include <vector>

#include "ui/control_ref.h"

namespace ui {

inline constexpr int ClientWidthTwips = 6648;
inline constexpr int ClientHeightTwips = 4872;

// The picture shown by Image1 is 35 pixels at 120 dpi, that is 420 twips.
inline constexpr int PanelPictureTwips = 420;

struct Placement {
    ControlRef control;
    ControlRef container;          // Form, Frame1 or Frame2
    int left, top, width, height;  // twips, from the container's top-left corner
};

// Every control, each container's rows running from the top of the stacking order down.
const std::vector<Placement>& windowLayout();

int twipsToPixels(int twips, double dpi);
// Rounds the edges, not the size, so that overlapping neighbours share their border line.
QRect twipsToPixels(const Placement& placement, double dpi);

}  // namespace ui
