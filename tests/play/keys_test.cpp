// Keys through the play layer: the game's codes for each kind of key, key preview and
// auto-repeat, digits on the tile that has the keyboard focus, and the panels opened
// without a key.
#include <vector>

#include "play_fixture.h"

namespace testing_support {
namespace {

using Kind = play::Key::Kind;
using play::ControlName;

TEST(KeyCodeTest, EachKindOfKeyHasItsCode) {
    struct Case {
        play::Key key;
        std::optional<std::int16_t> code;
    };
    const std::vector<Case> table = {
        {{Kind::MainRowDigit, 0}, 48},
        {{Kind::MainRowDigit, 3}, 51},
        {{Kind::MainRowDigit, 9}, 57},
        {{Kind::MainRowDigit, 3, 1}, 51},  // with Shift
        {{Kind::KeypadDigit, 0}, 96},
        {{Kind::KeypadDigit, 9}, 105},
        {{Kind::F1}, 112},
        {{Kind::F2}, 113},
        {{Kind::F2, 0, 7}, 113},
        {{Kind::Other}, std::nullopt},
        {{Kind::MainRowDigit, 10}, std::nullopt},
        {{Kind::KeypadDigit, -1}, std::nullopt},
    };
    for (const Case& c : table)
        EXPECT_EQ(play::gameKeyCode(c.key), c.code)
            << static_cast<int>(c.key.kind) << " " << c.key.digit;
}

class KeyPreviewTest : public PlayTest {};

TEST_F(KeyPreviewTest, DigitsPlaceTheNameUnderThePointerWhateverTheModifiers) {
    struct Case {
        play::Key key;
        int slot;
    };
    for (const Case& c : std::vector<Case>{{{Kind::MainRowDigit, 3}, 2},
                                           {{Kind::MainRowDigit, 3, 1}, 2},
                                           {{Kind::KeypadDigit, 0}, 9},
                                           {{Kind::MainRowDigit, 1, 6}, 0}}) {
        session.pointerMove(centre(nameTile(4)));
        session.keyRelease(c.key);
        EXPECT_EQ(form().Label2[c.slot].Caption, book(1, 5));
        // Taken back by pointing at the slot and pressing its tile's digit.
        session.pointerMove(centre(slot(c.slot)));
        session.keyRelease({Kind::MainRowDigit, 5});
        ASSERT_EQ(form().Label1[4].Caption, book(1, 5));
    }
}

TEST_F(KeyPreviewTest, RepeatsOtherKeysAndKeysBeforeLoadCountForNothing) {
    session.pointerMove(centre(nameTile(0)));
    session.keyRelease({Kind::MainRowDigit, 1, 0, true});
    session.keyRelease({Kind::Other});
    EXPECT_EQ(form().Label2[0].Caption, "1");
    EXPECT_TRUE(form().Command3.Enabled);

    form().KeyPreview = false;  // as before Form_Load turns it on
    session.keyRelease({Kind::MainRowDigit, 1});
    session.keyRelease({Kind::F1});
    EXPECT_EQ(form().Label2[0].Caption, "1");
    EXPECT_FALSE(form().Label7.Visible);

    form().KeyPreview = true;
    session.keyRelease({Kind::F1});
    EXPECT_TRUE(form().Label7.Visible);
    session.keyRelease({Kind::MainRowDigit, 1});
    EXPECT_EQ(form().Label2[0].Caption, book(1, 1));
}

TEST_F(KeyPreviewTest, ReleaseTellsWhetherTheGameHeardTheKey) {
    session.pointerMove(centre(nameTile(0)));
    EXPECT_FALSE(session.keyRelease({Kind::MainRowDigit, 1, 0, true}));
    EXPECT_FALSE(session.keyRelease({Kind::Other}));
    form().KeyPreview = false;
    EXPECT_FALSE(session.keyRelease({Kind::MainRowDigit, 1}));
    form().KeyPreview = true;
    EXPECT_TRUE(session.keyRelease({Kind::MainRowDigit, 1}));
}

// The pointer rests on slot 7 throughout: the focused tile decides, as if the pointer had
// moved onto it.
TEST_F(KeyPreviewTest, DigitOnAFocusedTileActsAsWithThePointerOverIt) {
    session.pointerMove(centre(slot(7)));
    EXPECT_TRUE(session.keyRelease({Kind::MainRowDigit, 3}, nameTile(4)));
    EXPECT_EQ(form().Label2[2].Caption, book(1, 5));
    session.keyRelease({Kind::KeypadDigit, 5}, slot(2));  // the slot names tile 4 to take it back
    EXPECT_EQ(form().Label1[4].Caption, book(1, 5));
    EXPECT_EQ(form().Label2[2].Caption, "3");

    // The game takes the focused tile as the one last pointed at, until the pointer moves.
    EXPECT_EQ(form().Status[game::HoverIndex], 2);
    session.pointerMove(centre(nameTile(7)));
    // A control that is no tile leaves the pointer's tile as the target.
    session.keyRelease({Kind::MainRowDigit, 8}, control(ControlName::Command1));
    EXPECT_EQ(form().Label2[7].Caption, book(1, 8));
}

TEST_F(KeyPreviewTest, FocusedTileHearsNothingFromKeysTheGameIgnores) {
    session.pointerMove(centre(control(ControlName::Label4)));  // shows the panel's buttons
    session.keyRelease({Kind::F1}, nameTile(1));                // F1 is no pointer's business
    session.keyRelease({Kind::MainRowDigit, 2, 0, true}, nameTile(1));
    session.keyRelease({Kind::Other}, nameTile(1));
    EXPECT_TRUE(form().Command6.Visible);
    EXPECT_EQ(form().Status[game::HoverKind], game::HoverNothing);
    EXPECT_TRUE(form().Label7.Visible);

    // A tile hidden in the last stage is no target: the digit goes where the pointer was.
    for (int stage = 2; stage <= 7; ++stage)
        session.click(control(ControlName::Command1));
    session.pointerMove(centre(nameTile(0)));
    session.keyRelease({Kind::MainRowDigit, 1}, nameTile(8));
    EXPECT_EQ(form().Status[game::HoverIndex], 0);
    EXPECT_TRUE(game::Form17::holdsName(form().Label2[0]));
    EXPECT_FALSE(game::Form17::holdsName(form().Label1[0]));
}

TEST_F(KeyPreviewTest, PanelsOpenWithoutAKeyAsTheirKeysOpenThem) {
    EXPECT_FALSE(form().Command6.Visible);  // the opening buttons are hidden
    EXPECT_TRUE(session.openPanel(play::Panel::Help));
    EXPECT_TRUE(form().Label7.Visible);
    EXPECT_FALSE(form().Image1.Visible);
    const std::string help = form().Label7.Caption;
    EXPECT_TRUE(session.openPanel(play::Panel::Version));
    EXPECT_TRUE(form().Image1.Visible);
    EXPECT_NE(form().Label7.Caption, help);
    EXPECT_FALSE(form().Command6.Visible);
    session.click(control(ControlName::Command8));
    EXPECT_FALSE(form().Label7.Visible);

    form().KeyPreview = false;  // as before Form_Load
    EXPECT_FALSE(session.openPanel(play::Panel::Help));
    EXPECT_FALSE(form().Label7.Visible);
}

}  // namespace
}  // namespace testing_support
