// Where the controls lie and which one is under the pointer: edges, corners and overlaps
// of the stacking order at three resolutions, and the controls that hide, show and cover.
#include <optional>
#include <vector>

#include "play_fixture.h"

namespace testing_support {
namespace {

using play::ControlName;
using play::ControlRef;

struct Hit {
    double dpi;
    int x, y;  // pixel of the client area
    std::optional<ControlRef> expected;
    const char* what;
};

class HitTest : public PlayTest {};

TEST_F(HitTest, TopmostVisibleControlAtEdgesCornersAndOverlaps) {
    const ControlRef window = control(ControlName::Form), frame1 = control(ControlName::Frame1),
                     frame2 = control(ControlName::Frame2);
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
    for (const Hit& hit : table) {
        session.setDpi(hit.dpi);
        EXPECT_EQ(session.geometry().controlAt(form(), pixel(hit.x, hit.y)), hit.expected)
            << hit.what << " at " << hit.dpi << " dpi, pixel " << hit.x << "," << hit.y;
    }
}

TEST_F(HitTest, PixelRectanglesFollowTheRoundingOfTheEdges) {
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
        EXPECT_EQ(session.geometry().inClient(c.control), c.inClient) << c.dpi;
    }
    session.setDpi(96);
    EXPECT_EQ(session.geometry().client(), (play::PixelRect{0, 0, 443, 325}));
    EXPECT_EQ(session.geometry().inContainer(nameTile(0)), (play::PixelRect{8, 48, 97, 33}));
}

TEST_F(HitTest, HiddenControlsTakeNothingAndShownOnesCover) {
    const play::Point onHelp = centre(control(ControlName::Command6));
    const play::Point gap = at(control(ControlName::Command6), 88, 10);  // between the two
    EXPECT_EQ(session.geometry().controlAt(form(), onHelp), control(ControlName::Label4));

    form().Command6.Visible = form().Command7.Visible = true;
    EXPECT_EQ(session.geometry().controlAt(form(), onHelp), control(ControlName::Command6));
    EXPECT_EQ(session.geometry().controlAt(form(), gap), control(ControlName::Label4));

    // The open panel covers the slots, the picture and "O K" lie on the panel.
    form().Command7_Click();
    EXPECT_EQ(session.geometry().controlAt(form(), centre(slot(3))), control(ControlName::Label7));
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Image1))),
              control(ControlName::Image1));
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Command8))),
              control(ControlName::Command8));

    // A disabled button still lies there and takes the pointer.
    form().Command3.Enabled = false;
    EXPECT_EQ(session.geometry().controlAt(form(), centre(control(ControlName::Command3))),
              control(ControlName::Command3));
    // A hidden tile leaves its frame.
    form().Label1[8].Visible = false;
    EXPECT_EQ(session.geometry().controlAt(form(), centre(nameTile(8))),
              control(ControlName::Frame1));
}

}  // namespace
}  // namespace testing_support
