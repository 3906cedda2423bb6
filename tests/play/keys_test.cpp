// Keys through the play layer: the game's codes for each kind of key, key preview and
// auto-repeat.
#include <vector>

#include "play_fixture.h"

namespace testing_support {
namespace {

using Kind = play::Key::Kind;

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

}  // namespace
}  // namespace testing_support
