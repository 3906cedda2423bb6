// Where every control of the game window sits, in twips, in which container and in which
// stacking order, and where that puts it on a screen of a given resolution. Besides the
// window's own arrangement there is one for screens held upright.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/board.h"
#include "play/control_ref.h"

namespace play {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int ClientWidthTwips = 6648;
inline constexpr int ClientHeightTwips = 4872;

// How the controls are put together. The window's own arrangement has the two frames side
// by side with the buttons in a row beneath. The upright one, for a screen taller than it
// is wide, stacks the names' frame above the slots' frame and the buttons in two rows
// beneath, with narrow margins: every frame's inside and every control's size, caption and
// stacking order stay as they are, only the frames and the five bottom buttons move.
enum class Arrangement : std::uint8_t { Window, Upright };

struct ClientSize {
    int width, height;  // twips
};
ClientSize clientSize(Arrangement arrangement);

// The picture shown by Image1 is 35 pixels at 120 dpi, that is 420 twips.
inline constexpr int PanelPictureTwips = 420;

// Only push buttons take the keyboard focus, in this order; hidden and disabled ones are
// passed over.
inline constexpr std::array<ControlName, 8> FocusOrder = {
    ControlName::Command1, ControlName::Command2, ControlName::Command3, ControlName::Command4,
    ControlName::Command5, ControlName::Command6, ControlName::Command7, ControlName::Command8};

struct Placement {
    ControlRef control;
    ControlRef container;          // Form, Frame1 or Frame2
    int left, top, width, height;  // twips, from the container's top-left corner
};

// Every control but the window itself, each container's rows running from the top of the
// stacking order down. Every arrangement lists the same controls in the same order.
const std::vector<Placement>& windowLayout(Arrangement arrangement = Arrangement::Window);

// A point on the window's client area, in twips from its top-left corner. Fractions are
// allowed: a front end hands over the middle of the pixel under the pointer.
struct Point {
    double x = 0;
    double y = 0;
};

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;

    int right() const { return left + width; }  // one past the last column
    int bottom() const { return top + height; }
    bool contains(double x, double y) const {
        return x >= left && x < right() && y >= top && y < bottom();
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

int twipsToPixels(int twips, double dpi);
// Rounds the edges, not the size, so that overlapping neighbours share their border line.
PixelRect twipsToPixels(const Placement& placement, double dpi);
// The twips of a position on a surface laid out at `dpi`, in pixels (fractions allowed).
Point pixelsToTwips(double x, double y, double dpi);

// The window laid out at one resolution: every control's pixels as the window places it,
// and the control under a point.
class Geometry {
public:
    explicit Geometry(double dpi = 96, Arrangement arrangement = Arrangement::Window);

    double dpi() const { return dpi_; }
    Arrangement arrangement() const { return arrangement_; }
    const std::vector<Placement>& layout() const { return windowLayout(arrangement_); }
    // The client area, and a control inside its container and inside the client area.
    PixelRect client() const { return client_; }
    PixelRect inContainer(ControlRef control) const;
    PixelRect inClient(ControlRef control) const;
    // The control of windowLayout()[index] inside its container, without a search.
    PixelRect inContainerAt(std::size_t index) const { return rows_[index].inContainer; }
    // Whether the control's own rectangle holds the point, whatever lies above it there.
    bool covers(ControlRef control, Point twips) const;

    // The topmost visible control at the point, following the stacking order: a frame's
    // controls are looked for only inside the frame. The window where no control is;
    // nothing outside the client area.
    std::optional<ControlRef> controlAt(const game::Form17& form, Point twips) const;

private:
    struct Row {
        const Placement* placement;
        PixelRect inContainer;
        PixelRect inClient;
    };
    struct PixelPoint {
        double x, y;
    };
    const Row* rowOf(ControlRef control) const;
    PixelPoint toPixels(Point twips) const;
    std::optional<ControlRef> topmostIn(const game::Form17& form, ControlRef container, double x,
                                        double y) const;

    double dpi_;
    Arrangement arrangement_;
    PixelRect client_;
    std::vector<Row> rows_;  // in the order of windowLayout()
};

// Whether a control is shown: the window and the frames always are.
bool isVisible(const game::Form17& form, ControlRef control);

}  // namespace play
