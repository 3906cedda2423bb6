// The snapshot a front end draws: every control's look against the board, the cursors,
// the pressed button, the accessible texts and the score line's signal, and where the
// keyboard focus goes when its button leaves.
#include <vector>

#include "game/catalogue.h"
#include "play_fixture.h"

namespace testing_support {
namespace {

using play::ControlName;
using play::Cursor;

class SnapshotTest : public PlayTest {
protected:
    // Looks a control up in the snapshot and records a test failure when the snapshot has no entry
    // for it.
    const play::ControlView& view(const play::Snapshot& shot, play::ControlRef c) {
        const play::ControlView* found = shot.find(c);
        EXPECT_TRUE(found);
        return *found;
    }
    // Fills every slot by key from the tile dealt to it, putting tiles 0 and 1 the wrong
    // way round: eight right, two wrong.
    void scoreStageWithTwoWrong() {
        // Keying digit (target + 1) % 10 while the pointer is over a tile sends its name to slot
        // target. For example, target 9 sends digit 0, and tile 1 sends digit 1 to slot 0. Tiles 0
        // and 1 therefore trade slots and every other tile goes to its own slot.
        for (int tile = 0; tile < 10; ++tile) {
            const int target = tile == 0 ? 1 : tile == 1 ? 0 : tile;
            session.pointerMove(centre(nameTile(tile)));
            session.keyRelease({play::Key::Kind::MainRowDigit, (target + 1) % 10});
        }
    }
};

TEST_F(SnapshotTest, EveryControlShowsWhatTheBoardHolds) {
    scoreStageWithTwoWrong();
    session.pointerMove(centre(control(ControlName::Label4)));
    const play::Snapshot shot = session.snapshot();
    // The snapshot has one entry per layout row plus one for the form itself, and the form's entry
    // comes first.
    ASSERT_EQ(shot.controls.size(), play::windowLayout().size() + 1);
    EXPECT_EQ(shot.controls.front().control, control(ControlName::Form));
    EXPECT_EQ(shot.controls.front().backColor, game::WindowBack);
    for (const play::Placement& row : play::windowLayout()) {
        const play::ControlView& v = view(shot, row.control);
        EXPECT_EQ(v.container, row.container);
        EXPECT_EQ(v.pixels, session.geometry().inContainer(row.control));
        const game::Control* model = play::modelOf(form(), row.control);
        // A layout row with no model control, such as a frame, is checked only for the window
        // background.
        if (!model) {
            EXPECT_EQ(v.backColor, game::WindowBack);  // the frames
            continue;
        }
        EXPECT_EQ(v.caption, model->Caption);
        EXPECT_EQ(v.foreColor, model->ForeColor);
        EXPECT_EQ(v.backColor, model->BackColor);
        EXPECT_EQ(v.fontSize, model->FontSize);
        EXPECT_EQ(v.bold, model->FontBold);
        EXPECT_EQ(v.visible, model->Visible);
        EXPECT_EQ(v.enabled, model->Enabled);
    }
    // Slot 0 holds the name dealt to tile 1, so it scores wrong, while slot 2 got its own tile's
    // name. Command6 shows because the pointer was last moved over Label4. Command3 is disabled
    // because keyed placing switches the hints off.
    EXPECT_EQ(view(shot, slot(0)).backColor, game::WrongBack);
    EXPECT_EQ(view(shot, slot(2)).backColor, game::RightBack);
    EXPECT_TRUE(view(shot, control(ControlName::Command6)).visible);
    EXPECT_FALSE(view(shot, control(ControlName::Command3)).enabled);
}

TEST_F(SnapshotTest, LooksOfTheKindsOfControl) {
    struct Case {
        play::ControlRef control;
        play::Kind kind;
        bool transparent, border;
        play::Alignment alignment;
    };
    using play::Alignment;
    using play::Kind;
    const play::Snapshot shot = session.snapshot();
    // Labels 3 and 5 are drawn transparent and without a border. The Label7 panel is opaque,
    // bordered and aligned top-left. Buttons draw no border.
    for (const Case& c : std::vector<Case>{
             {nameTile(3), Kind::NameTile, false, true, Alignment::Centre},
             {slot(3), Kind::Slot, false, true, Alignment::Centre},
             {control(ControlName::Label3), Kind::Label, true, false, Alignment::Centre},
             {control(ControlName::Label5), Kind::Label, true, false, Alignment::Centre},
             {control(ControlName::Label7), Kind::Label, false, true, Alignment::TopLeft},
             {control(ControlName::Image1), Kind::Picture, false, true, Alignment::Centre},
             {control(ControlName::Command2), Kind::Button, false, false, Alignment::Centre},
             {control(ControlName::Frame1), Kind::Frame, false, true, Alignment::Centre},
         }) {
        const play::ControlView& v = view(shot, c.control);
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.transparent, c.transparent);
        EXPECT_EQ(v.border, c.border);
        EXPECT_EQ(v.alignment, c.alignment);
    }
}

TEST_F(SnapshotTest, CursorsFollowTheControlsAndThePointer) {
    drag(nameTile(2), slot(0));  // empties tile 2 and disables the hints
    const play::Snapshot shot = session.snapshot();
    // The five buttons that carry their own pointer show the button hand. Hidden Command6 and
    // Command8, the labels, the frames and the form show the arrow.
    for (auto name : {ControlName::Command1, ControlName::Command2, ControlName::Command3,
                      ControlName::Command4, ControlName::Command5})
        EXPECT_EQ(view(shot, control(name)).cursor, Cursor::ButtonHand) << static_cast<int>(name);
    for (auto name : {ControlName::Command6, ControlName::Command8, ControlName::Label3,
                      ControlName::Frame1, ControlName::Form})
        EXPECT_EQ(view(shot, control(name)).cursor, Cursor::Arrow) << static_cast<int>(name);
    EXPECT_EQ(view(shot, nameTile(3)).cursor, Cursor::TileHand);
    EXPECT_EQ(view(shot, nameTile(2)).cursor, Cursor::Arrow);  // it gave up its name
    EXPECT_EQ(view(shot, slot(0)).cursor, Cursor::Arrow);      // slots never show a hand

    // Over a disabled hint button the hand still shows.
    session.pointerMove(centre(control(ControlName::Command3)));
    EXPECT_EQ(session.snapshot().pointerCursor, Cursor::ButtonHand);
    session.pointerMove(centre(nameTile(3)));
    EXPECT_EQ(session.snapshot().pointerCursor, Cursor::TileHand);
    session.pointerMove(centre(slot(1)));
    EXPECT_EQ(session.snapshot().pointerCursor, Cursor::Arrow);
}

TEST_F(SnapshotTest, ButtonLooksPressedWhileHeldOverIt) {
    const auto next = control(ControlName::Command1);
    // The button shows as pressed only while the left button is held down and the pointer stays
    // over it. Moving off clears the look, and releasing away from the button leaves it cleared.
    session.pointerPress(centre(next), play::MouseButton::Left);
    EXPECT_TRUE(view(session.snapshot(), next).pressed);
    EXPECT_FALSE(view(session.snapshot(), control(ControlName::Command2)).pressed);
    session.pointerMove(pixel(4, 4));
    EXPECT_FALSE(view(session.snapshot(), next).pressed);
    session.pointerRelease(pixel(4, 4), play::MouseButton::Left);
    EXPECT_FALSE(view(session.snapshot(), next).pressed);
}

TEST_F(SnapshotTest, AccessibleTextsFollowTheBoard) {
    play::Snapshot shot = session.snapshot();
    EXPECT_EQ(view(shot, nameTile(0)).accessible.name, book(1, 1));
    // Before any placing, a slot's accessible name is its number, and its description names it as
    // a numbered frame.
    EXPECT_EQ(view(shot, slot(0)).accessible.name, "1");
    EXPECT_EQ(view(shot, slot(0)).accessible.description, "1番の枠");
    EXPECT_EQ(view(shot, control(ControlName::Frame1)).accessible.name, "書名の札");
    EXPECT_EQ(view(shot, control(ControlName::Image1)).role, play::Role::Graphic);
    EXPECT_EQ(view(shot, control(ControlName::Command5)).role, play::Role::PushButton);
    EXPECT_EQ(view(shot, slot(0)).role, play::Role::StaticText);

    scoreStageWithTwoWrong();
    shot = session.snapshot();
    // A name tile that gave its name away is announced as empty. A scored slot adds its verdict to
    // the description, while name tiles never carry a verdict.
    EXPECT_EQ(view(shot, nameTile(0)).accessible.name, "空き");
    EXPECT_EQ(view(shot, slot(0)).accessible.name, book(1, 2));
    EXPECT_EQ(view(shot, slot(0)).accessible.description, "1番の枠、不正解");
    EXPECT_EQ(view(shot, slot(0)).verdict, play::Verdict::Wrong);
    EXPECT_EQ(view(shot, slot(5)).accessible.description, "6番の枠、正解");
    EXPECT_EQ(view(shot, slot(5)).verdict, play::Verdict::Right);
    EXPECT_EQ(view(shot, nameTile(5)).verdict, play::Verdict::None);

    // F2 opens the version panel. Its accessible text uses bare newlines, so every carriage return
    // from the game's CR LF line breaks must have been removed.
    session.keyRelease({play::Key::Kind::F2});
    const std::string panel =
        view(session.snapshot(), control(ControlName::Label7)).accessible.name;
    EXPECT_NE(panel.find("\n        ヌベリカ\n"), std::string::npos);
    EXPECT_EQ(panel.find('\r'), std::string::npos);
}

TEST_F(SnapshotTest, ScoreLineSignalsEachChangeOnce) {
    EXPECT_EQ(session.snapshot().scoreLineChanges, 0u);
    // Moving a name out and back and opening help with F1 leave the score line's text as it was,
    // so no change is counted.
    drag(nameTile(0), slot(0));
    drag(slot(0), nameTile(0));
    session.keyRelease({play::Key::Kind::F1});
    EXPECT_EQ(session.snapshot().scoreLineChanges, 0u);

    scoreStageWithTwoWrong();
    play::Snapshot shot = session.snapshot();
    EXPECT_EQ(shot.scoreLineChanges, 1u);
    EXPECT_EQ(shot.scoreLine, " 10問中 8問正解です");

    // Setting up stage 2 writes (2 - 1) * 10 questions and 8 correct, the same text the scoring
    // left, so no change is counted. Replaying stage 2 also takes nothing off. Going back to stage
    // 1 removes its 8 points, which gives the new text " 0問中 0問正解です".
    click(control(ControlName::Command1));  // the next stage keeps the line as it was
    EXPECT_EQ(session.snapshot().scoreLineChanges, 1u);
    click(control(ControlName::Command2));  // replays stage 2, which had no points
    EXPECT_EQ(session.snapshot().scoreLineChanges, 1u);
    click(control(ControlName::Command2));  // back to stage 1: its points come off
    shot = session.snapshot();
    EXPECT_EQ(shot.scoreLineChanges, 2u);
    EXPECT_EQ(shot.scoreLine, " 0問中 0問正解です");
}

// Every name of the stage on screen onto its own slot, by digits on the focused tiles.
void playStageRight(play::Session& session) {
    // For each visible name tile i, the code finds the k for which the tile's caption is book k of
    // the stage on screen. It then keys digit k % 10 on that tile, which sends the name to slot k
    // - 1. For example, k = 10 keys digit 0, which means slot 9.
    const game::Form17& form = session.form();
    const int stage = form.stageOnScreen();
    for (int i = 0; i < form.stageSize(); ++i) {
        for (int k = 1; k <= form.stageSize(); ++k) {
            if (form.Label1[i].Caption == game::BookCatalogue::name(stage, k))
                session.keyRelease({play::Key::Kind::MainRowDigit, k % 10}, nameTile(i));
        }
    }
}

TEST_F(SnapshotTest, WhatAHintPlacedIsAnnounced) {
    EXPECT_EQ(session.snapshot().announcements, 0u);
    // Hint 1 fills the first and the last slot, and the announcement lists both slot numbers with
    // their names.
    click(control(ControlName::Command3));  // by the pointer
    play::Snapshot shot = session.snapshot();
    EXPECT_EQ(shot.announcement, "ヒント１：1番の枠 " + book(1, 1) + "、10番の枠 " + book(1, 10));
    EXPECT_EQ(shot.announcements, 1u);
    // Hint 2 tries the first and last books again, but those slots are already filled. Only the
    // middle pair, slots 5 and 6, gets filled and announced.
    session.click(control(ControlName::Command4));  // the first and last are in already
    shot = session.snapshot();
    EXPECT_EQ(shot.announcement, "ヒント２：5番の枠 " + book(1, 5) + "、6番の枠 " + book(1, 6));
    EXPECT_EQ(shot.announcements, 2u);
    // A hint that finds nothing to fill says nothing, nor do the other buttons.
    session.click(control(ControlName::Command4));
    session.click(control(ControlName::Command1));
    session.keyRelease({play::Key::Kind::F1});
    EXPECT_EQ(session.snapshot().announcements, 2u);
    EXPECT_EQ(shot.scoreLineChanges, 0u);
}

TEST_F(SnapshotTest, PraiseIsAnnouncedEachTimeItComes) {
    // All seven stages are played right, and then "次へ" is clicked after each stage except the
    // last. Only the final scoring reaches 66 and writes praise, so one announcement is counted.
    for (int stage = 1; stage <= 7; ++stage) {
        playStageRight(session);
        if (stage < 7) session.click(control(ControlName::Command1));
    }
    play::Snapshot shot = session.snapshot();
    ASSERT_EQ(form().Label6.Caption, "すばらしい！全問正解です");
    EXPECT_EQ(shot.announcement, form().Label6.Caption);
    EXPECT_EQ(shot.announcements, 1u);
    // "戻る" clears the praise, which is no news; the stage played again brings it back.
    session.click(control(ControlName::Command2));
    EXPECT_EQ(session.snapshot().announcements, 1u);
    playStageRight(session);
    shot = session.snapshot();
    EXPECT_EQ(shot.announcement, "すばらしい！全問正解です");
    EXPECT_EQ(shot.announcements, 2u);
}

TEST_F(SnapshotTest, ControlsArePlacedAsTheArrangementSays) {
    session.setArrangement(play::Arrangement::Upright);
    const play::Snapshot shot = session.snapshot();
    // In the upright arrangement the form's own entry covers the whole client area, and every
    // other control sits where the geometry places it inside its container.
    ASSERT_EQ(shot.controls.size(), play::windowLayout(play::Arrangement::Upright).size() + 1);
    EXPECT_EQ(shot.controls.front().pixels, session.geometry().client());
    for (const play::Placement& row : play::windowLayout(play::Arrangement::Upright))
        EXPECT_EQ(view(shot, row.control).pixels, session.geometry().inContainer(row.control));
    EXPECT_EQ(view(shot, control(ControlName::Frame2)).pixels, (play::PixelRect{4, 260, 209, 257}));
}

TEST_F(SnapshotTest, FocusLeavingItsButtonGoesToNextNotOnward) {
    const auto hint1 = control(ControlName::Command3), ok = control(ControlName::Command8);
    // The enabled hint button keeps the focus. Once the hints are disabled, the focus moves to
    // Command1. Command5 stays enabled and keeps it. The hidden OK button hands the focus to
    // Command1 until F1 shows the button.
    EXPECT_EQ(session.focusAfter(hint1), hint1);
    drag(nameTile(0), slot(0));  // disables the hints
    EXPECT_EQ(session.focusAfter(hint1), control(ControlName::Command1));
    EXPECT_EQ(session.focusAfter(control(ControlName::Command5)), control(ControlName::Command5));
    EXPECT_EQ(session.focusAfter(ok), control(ControlName::Command1));  // hidden
    session.keyRelease({play::Key::Kind::F1});
    EXPECT_EQ(session.focusAfter(ok), ok);
}

}  // namespace
}  // namespace testing_support
