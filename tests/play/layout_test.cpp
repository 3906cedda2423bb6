// Where the controls lie and which one is under the pointer: edges, corners and overlaps
// of the stacking order at three resolutions, the controls that hide, show and cover, and
// the same for the upright arrangement, which moves only the frames and the bottom buttons.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "play_fixture.h"

namespace testing_support {
namespace {

using play::ControlName;
using play::ControlRef;

using play::Arrangement;

// One row of a hit-test table: the resolution to switch to, a client-area pixel, and the control
// expected under it, where an empty optional means the point lies outside the client area; what is
// printed when the row fails.
struct Hit {
    double dpi;
    int x, y;  // pixel of the client area
    std::optional<ControlRef> expected;
    const char* what;
};

// Shares the fixture's session, so a table is checked in whatever arrangement the test set before
// calling expectHits.
class HitTest : public PlayTest {
protected:
    // Each pixel of the table hits its control, in the session's arrangement.
    void expectHits(const std::vector<Hit>& table) {
        for (const Hit& hit : table) {
            // The resolution is set before pixel() runs, because pixel() converts with the
            // geometry's current dpi; rows may therefore mix resolutions, and the last row's dpi
            // stays in force afterwards.
            session.setDpi(hit.dpi);
            // pixel() aims at the middle of the pixel, so a row tests which control owns that
            // whole pixel once edges are rounded, not a point on a boundary.
            EXPECT_EQ(session.geometry().controlAt(form(), pixel(hit.x, hit.y)), hit.expected)
                << hit.what << " at " << hit.dpi << " dpi, pixel " << hit.x << "," << hit.y;
        }
    }
};

// Where controls overlap, the one later in the stacking order wins: the higher tile index, and
// Frame2 over Frame1.
TEST_F(HitTest, TopmostVisibleControlAtEdgesCornersAndOverlaps) {
    const ControlRef window = control(ControlName::Form), frame1 = control(ControlName::Frame1),
                     frame2 = control(ControlName::Frame2);
    // At 96 dpi tile 0 spans columns 24 to 120 and tile 5 starts at 120, so column 120 belongs to
    // both and goes to tile 5. At 192 dpi the same 12-twip overlap covers columns 240 and 241.
    const std::vector<Hit> table = {
        // 15 twips a pixel; edges round to the nearest pixel.
        {96, 24, 64, nameTile(0), "first tile's top-left pixel"},
        {96, 23, 64, frame1, "just left of the first tile"},
        {96, 24, 63, frame1, "just above the first tile"},
        {96, 119, 96, nameTile(1), "tiles 0 and 1 share row 96: the higher index"},
        {96, 120, 70, nameTile(5), "tiles 0 and 5 share column 120"},
        {96, 120, 96, nameTile(6), "corner where four tiles meet"},
        {96, 224, 100, frame2, "the frames share column 224: Frame2 lies above"},
        {96, 223, 100, frame1, "Frame1's own last column"},
        {96, 24, 24, control(ControlName::Label3), "range caption"},
        {96, 16, 16, frame1, "frame corner"},
        {96, 15, 15, window, "window background"},
        {96, 248, 280, control(ControlName::Command1), "次へ's top-left pixel"},
        {96, 336, 312, control(ControlName::Command1), "次へ's bottom-right pixel"},
        {96, 337, 312, window, "just right of 次へ"},
        {96, 330, 40, control(ControlName::Label4), "the strip, with its buttons hidden"},
        {96, 442, 324, window, "last pixel of the client area"},
        {96, 443, 100, std::nullopt, "outside on the right"},
        {96, 100, 325, std::nullopt, "outside below"},
        {96, -1, 10, std::nullopt, "outside on the left"},
        // 12 twips a pixel: every edge is exact.
        {120, 30, 80, nameTile(0), "first tile at 120 dpi"},
        {120, 29, 80, frame1, "left of it"},
        {120, 150, 90, nameTile(5), "the shared column at 120 dpi"},
        {120, 149, 120, nameTile(1), "the shared row at 120 dpi"},
        {120, 280, 100, frame2, "the frames' shared column at 120 dpi"},
        {120, 553, 405, window, "last pixel at 120 dpi"},
        {120, 554, 405, std::nullopt, "outside at 120 dpi"},
        // 7.5 twips a pixel: the 12-twip overlaps are two pixels wide.
        {192, 48, 128, nameTile(0), "first tile at 192 dpi"},
        {192, 47, 128, frame1, "left of it"},
        {192, 240, 150, nameTile(5), "first shared column at 192 dpi"},
        {192, 241, 150, nameTile(5), "second shared column"},
        {192, 242, 150, nameTile(5), "tile 5 alone"},
        {192, 239, 150, nameTile(0), "tile 0 alone"},
        {192, 100, 193, nameTile(1), "second shared row"},
        {192, 449, 200, frame2, "the frames' second shared column"},
        {192, 450, 200, frame2, "Frame2 alone"},
        {192, 885, 649, window, "last pixel at 192 dpi"},
        {192, 886, 649, std::nullopt, "outside at 192 dpi"},
    };
    expectHits(table);
}

// Rectangles are left, top, width, height in pixels. Each edge is rounded on its own, so a width
// can differ from the width in twips divided by the pixel size.
TEST_F(HitTest, PixelRectanglesFollowTheRoundingOfTheEdges) {
    // One expected client-area rectangle for one control at one resolution.
    struct Case {
        double dpi;
        ControlRef control;
        play::PixelRect inClient;
    };
    for (const Case& c : std::vector<Case>{
             {96, nameTile(0), {24, 64, 97, 33}},
             {96, control(ControlName::Command1), {248, 280, 89, 33}},
             {96, control(ControlName::Frame2), {224, 16, 209, 257}},
             {120, nameTile(9), {150, 240, 121, 41}},
             {192, nameTile(0), {48, 128, 194, 66}},
         }) {
        session.setDpi(c.dpi);
        // Only the dpi is printed on failure; the control can be told apart by the expected
        // rectangle.
        EXPECT_EQ(session.geometry().inClient(c.control), c.inClient) << c.dpi;
    }
    // The loop left the session at 192 dpi, and the client and container checks below are written
    // in 96-dpi pixels.
    session.setDpi(96);
    // 443 by 325 pixels, so pixel 442,324 in the table above is the last one inside.
    EXPECT_EQ(session.geometry().client(), (play::PixelRect{0, 0, 443, 325}));
    // Tile 0 lies 8,48 inside Frame1, and Frame1's corner is at 16,16 in the client area. That
    // gives 24,64, its inClient corner in the first case.
    EXPECT_EQ(session.geometry().inContainer(nameTile(0)), (play::PixelRect{8, 48, 97, 33}));
}

TEST_F(HitTest, HiddenControlsTakeNothingAndShownOnesCover) {
    // A hidden button still has a rectangle, so points on it can be worked out before it is shown.
    const play::Point onHelp = centre(control(ControlName::Command6));
    const play::Point gap = at(control(ControlName::Command6), 88, 10);  // between the two
    // While Command6 is hidden it takes no hit, and the strip beneath it answers.
    EXPECT_EQ(session.geometry().controlAt(form(), onHelp), control(ControlName::Label4));

    // The buttons are shown by setting the form directly, without the strip's own hover handling.
    form().Command6.Visible = form().Command7.Visible = true;
    EXPECT_EQ(session.geometry().controlAt(form(), onHelp), control(ControlName::Command6));
    EXPECT_EQ(session.geometry().controlAt(form(), gap), control(ControlName::Label4));

    // The open panel covers the slots, the picture and "O K" lie on the panel.
    form().Command7_Click();
    // The hit goes to Label7, the open panel, and not to the slot beneath it.
    EXPECT_EQ(session.geometry().controlAt(form(), centre(slot(3))), control(ControlName::Label7));
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Image1))),
              control(ControlName::Image1));
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Command8))),
              control(ControlName::Command8));

    // A disabled button still lies there and takes the pointer.
    form().Command3.Enabled = false;
    // Hit testing looks only at visibility and the stacking order, not at Enabled.
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Command3))),
              control(ControlName::Command3));
    // A hidden tile leaves its frame.
    form().Label1[8].Visible = false;
    EXPECT_EQ(session.geometry().controlAt(form(), centre(nameTile(8))),
              control(ControlName::Frame1));
}

// The upright arrangement moves the frames and the bottom buttons, so every client-area coordinate
// here differs from the window table, while the overlap rules stay the same.
TEST_F(HitTest, UprightTopmostVisibleControlAtEdgesCornersAndOverlaps) {
    const ControlRef window = control(ControlName::Form), frame1 = control(ControlName::Frame1),
                     frame2 = control(ControlName::Frame2);
    const std::vector<Hit> table = {
        {96, 12, 52, nameTile(0), "first tile's top-left pixel"},
        {96, 11, 52, frame1, "just left of the first tile"},
        {96, 12, 51, frame1, "just above the first tile"},
        {96, 12, 84, nameTile(1), "tiles 0 and 1 share row 84: the higher index"},
        {96, 108, 60, nameTile(5), "tiles 0 and 5 share column 108"},
        {96, 50, 20, control(ControlName::Label3), "range caption"},
        {96, 100, 230, control(ControlName::Label5), "score line"},
        {96, 4, 259, frame1, "Frame1's own last row"},
        {96, 4, 260, frame2, "the frames share row 260: Frame2 lies above"},
        {96, 212, 100, frame1, "Frame1's last column"},
        {96, 213, 100, window, "right of the frames"},
        {96, 3, 3, window, "window background above the frames"},
        {96, 12, 308, slot(0), "first slot's top-left pixel"},
        {96, 204, 468, slot(9), "last slot's bottom-right pixel"},
        {96, 150, 280, control(ControlName::Label4), "the strip, with its buttons hidden"},
        {96, 100, 480, control(ControlName::Label6), "praise line"},
        {96, 4, 521, control(ControlName::Command2), "戻る's top-left pixel"},
        {96, 88, 530, window, "between 戻る and ヒント１"},
        {96, 92, 521, control(ControlName::Command3), "ヒント１"},
        {96, 212, 553, control(ControlName::Command4), "ヒント２'s bottom-right pixel"},
        {96, 68, 558, control(ControlName::Command1), "次へ's top-left pixel, second row"},
        {96, 156, 589, control(ControlName::Command1), "次へ's bottom-right pixel"},
        {96, 160, 570, window, "between 次へ and 終了"},
        {96, 212, 589, control(ControlName::Command5), "終了's bottom-right pixel"},
        {96, 30, 570, window, "left of 次へ"},
        {96, 216, 593, window, "last pixel of the client area"},
        {96, 217, 100, std::nullopt, "outside on the right"},
        {96, 100, 594, std::nullopt, "outside below"},
        // 12 twips a pixel: every edge is exact.
        {120, 15, 65, nameTile(0), "first tile at 120 dpi"},
        {120, 14, 65, frame1, "left of it"},
        {120, 15, 385, slot(0), "first slot at 120 dpi"},
        {120, 5, 325, frame2, "the frames' shared row at 120 dpi"},
        {120, 85, 697, control(ControlName::Command1), "次へ at 120 dpi"},
        {120, 270, 742, window, "last pixel at 120 dpi"},
        {120, 271, 742, std::nullopt, "outside at 120 dpi"},
    };
    // Set once before the table; the setDpi calls inside expectHits change the resolution but keep
    // the arrangement.
    session.setArrangement(Arrangement::Upright);
    expectHits(table);
}

TEST_F(HitTest, UprightPixelRectanglesAndClientArea) {
    session.setArrangement(Arrangement::Upright);
    // 217 by 594 pixels at 96 dpi, so 216,593 is the last pixel inside and the rows at x 217 and y
    // 594 fall outside.
    EXPECT_EQ(session.geometry().client(), (play::PixelRect{0, 0, 217, 594}));
    for (const auto& [control, inClient] : std::vector<std::pair<ControlRef, play::PixelRect>>{
             {nameTile(0), {12, 52, 97, 33}},
             {slot(0), {12, 308, 97, 33}},
             {control(ControlName::Frame2), {4, 260, 209, 257}},
             {control(ControlName::Command8), {148, 484, 49, 17}},
             {control(ControlName::Command1), {68, 558, 89, 32}},
         }) {
        EXPECT_EQ(session.geometry().inClient(control), inClient);
    }
    // Inside its frame a tile is where it always was.
    EXPECT_EQ(session.geometry().inContainer(slot(0)), (play::PixelRect{8, 48, 97, 33}));
    // The resolution changes and the arrangement stays, and back.
    session.setDpi(120);
    // 271 by 743 pixels at 120 dpi, which matches the last pixel 270,742 in the upright table.
    EXPECT_EQ(session.geometry().client(), (play::PixelRect{0, 0, 271, 743}));
    session.setArrangement(Arrangement::Window);
    // 554 by 406, the window arrangement's client area at 120 dpi, so switching back restores it
    // at the current resolution.
    EXPECT_EQ(session.geometry().client(), (play::PixelRect{0, 0, 554, 406}));
}

// Each frame keeps its inside and every control its size, container and place in the
// stacking order; what moves stays inside the client area and clear of everything else
// but the frames' shared edge.
TEST(UprightLayoutTest, OnlyFramesAndBottomButtonsMoveAndNothingOverlaps) {
    // The two layouts are compared index by index, so each index must name the same control in
    // both. The checks below expect exactly that.
    const auto& window = play::windowLayout(Arrangement::Window);
    const auto& upright = play::windowLayout(Arrangement::Upright);
    // This is a hard stop, because the loop indexes both layouts with the same i.
    ASSERT_EQ(window.size(), upright.size());
    // In twips, the same unit as the placements. Every check against it below is in twips.
    const play::ClientSize client = play::clientSize(Arrangement::Upright);
    // This collects every control placed directly on the form, whether or not its place changed.
    std::vector<const play::Placement*> moved;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const play::Placement &was = window[i], &now = upright[i];
        EXPECT_EQ(now.control, was.control) << i;
        EXPECT_EQ(now.container, was.container) << i;
        EXPECT_EQ(now.width, was.width) << i;
        EXPECT_EQ(now.height, was.height) << i;
        // Placements inside a frame are relative to that frame, so they must stay put. They are
        // skipped for the client-area checks.
        if (now.container.name != ControlName::Form) {
            EXPECT_EQ(now.left, was.left) << i;
            EXPECT_EQ(now.top, was.top) << i;
            continue;
        }
        // Form-level placements must lie wholly inside the upright client area.
        EXPECT_GE(now.left, 0);
        EXPECT_GE(now.top, 0);
        EXPECT_LE(now.left + now.width, client.width);
        EXPECT_LE(now.top + now.height, client.height);
        // Both remainders are zero or more once left and top are not negative, so a zero sum means
        // both are multiples of 12 twips. That is one pixel at 120 dpi, which keeps every edge
        // exact there.
        EXPECT_EQ(now.left % 12 + now.top % 12, 0) << "whole pixels at 120 dpi: " << i;
        moved.push_back(&now);
    }
    // Seven form-level controls; if the count changes, the pairwise check below covers a different
    // set.
    ASSERT_EQ(moved.size(), 7u);
    for (const play::Placement* a : moved) {
        for (const play::Placement* b : moved) {
            // Pointers into the same layout vector can be ordered, so this skips self-pairs and
            // visits each unordered pair once.
            if (a >= b) continue;
            // This is the width of the horizontal intersection in twips; a value of zero or less
            // means no overlap across.
            const int across =
                std::min(a->left + a->width, b->left + b->width) - std::max(a->left, b->left);
            const int down =
                std::min(a->top + a->height, b->top + b->height) - std::max(a->top, b->top);
            const bool frames =
                kindOf(a->control) == play::Kind::Frame && kindOf(b->control) == play::Kind::Frame;
            // Only pairs that overlap both across and down share area. Touching edges give zero
            // and pass.
            if (across > 0 && down > 0) {
                // The one overlap allowed is the two frames sharing one 12-twip row, which is row
                // 260 at 96 dpi in the upright table.
                EXPECT_TRUE(frames && down == 12) << static_cast<int>(a->control.name) << " "
                                                  << static_cast<int>(b->control.name);
            }
        }
    }
    // The upright client area is also a whole number of pixels at 120 dpi, so its last pixel is
    // exact too.
    EXPECT_EQ(client.width % 12 + client.height % 12, 0);
}

}  // namespace
}  // namespace testing_support
