// The help and version panel, its reveal strip, and "終了".
#include <functional>

#include "board_fixture.h"
#include "game/build_info.h"

using namespace game;
using testing_support::BoardTest;
using PanelTest = BoardTest;

namespace {

// Built from the build's contact address, so the expected help text and entry 15 of Texts follow
// whatever address the build carries. The version panel empties entry 15, and after F1 and then F2
// it holds this line again.
const std::string mailLine = std::string("メールは、") + build::contactEmail + "　です。";

// The expected help caption exactly as the form builds it: CR LF breaks, full-width punctuation,
// and the mail line joined to the last sentence with no break between them.
const std::string helpText =
    "      ヌベリカ\r\n\r\n"
    "　このプログラムは，聖書の６６冊の書の順番を楽しく覚えることを意図して開発された"
    "フリーソフトです。"
    "順番を覚えるならば，聖書を開く速度が格段と早くなり，よりいっそう聖書から益を受けられ"
    "ることでしょう\r\n"
    "不具合な点がありましたら，Ｚ．Ｑ．までお知らせください。" +
    mailLine;

}  // namespace

TEST_F(PanelTest, HelpShowsTheHelpText) {
    startInOrder();
    form.Form_KeyUp(KeyF1, 0);
    EXPECT_EQ(form.Label7.Caption, helpText);
    EXPECT_TRUE(form.Label7.Visible && form.Command8.Visible);
    // Help hides Image1, which only the version panel shows.
    EXPECT_FALSE(form.Image1.Visible);
    EXPECT_EQ(form.Texts[15], mailLine);
}

TEST_F(PanelTest, VersionShowsTheVersionAndKeepsTheLastHelpLine) {
    startInOrder();
    // Command7 opens the version panel. Its caption is entries 11 to 14 joined, and opening it
    // empties entry 15.
    form.Command7_Click();
    const std::string version = form.Label7.Caption;
    EXPECT_EQ(form.Texts[15], "");
    EXPECT_EQ(form.Texts[11], "\r\n        ヌベリカ\r\n\r\n");
    EXPECT_EQ(form.Texts[12], "バージョン： 1. 0. 4\r\n");
    EXPECT_EQ(form.Texts[14], "作成日：１９９８/１１/２９");
    EXPECT_EQ(version, form.Texts[11] + form.Texts[12] + form.Texts[13] + form.Texts[14]);
    // Entry 13 is checked only for its closing CR LF and one substring, not in full.
    EXPECT_EQ(form.Texts[13].substr(form.Texts[13].size() - 2), "\r\n");
    EXPECT_NE(form.Texts[13].find("Ｚ．Ｑ．"), std::string::npos);
    EXPECT_TRUE(form.Image1.Visible && form.Label7.Visible && form.Command8.Visible);

    // F1 then F2 switches from help back to the version panel: the picture hides, then returns,
    // and the version caption comes back unchanged.
    form.Form_KeyUp(KeyF1, 0);
    EXPECT_FALSE(form.Image1.Visible);
    form.Form_KeyUp(KeyF2, 0);
    EXPECT_TRUE(form.Image1.Visible);
    EXPECT_EQ(form.Label7.Caption, version);
    EXPECT_EQ(form.Texts[15], mailLine);
}

TEST_F(PanelTest, F1AndF2TouchNothingOfTheGame) {
    startInOrder();
    // Puts the game in a non-initial state before the keys: hover on tile 2, digit 1 placing it,
    // hints forced on, and the panel buttons revealed. Any change F1 or F2 made would then show.
    form.Label1_MouseMove(2);
    form.Form_KeyUp(49, 0);
    form.Command3.Enabled = true;
    form.Label4_MouseMove();
    // Status and the slot array are copied by value so they can be compared after the keys.
    const auto status = form.Status;
    const auto slots = form.Label2;

    form.Form_KeyUp(KeyF1, 0);
    form.Form_KeyUp(KeyF2, 0);

    EXPECT_EQ(form.Status, status);
    EXPECT_TRUE(form.Command3.Enabled);
    EXPECT_TRUE(form.Command6.Visible && form.Command7.Visible);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.Label2[i].Caption, slots[i].Caption);
}

TEST_F(PanelTest, OkClosesItAndKeepsItsCaption) {
    startInOrder();
    form.Command6_Click();
    // The caption is read before Command8 closes the panel. It must survive the close even though
    // Label7, Command8 and Image1 all hide.
    const std::string caption = form.Label7.Caption;
    form.Command8_Click();
    EXPECT_FALSE(form.Label7.Visible || form.Command8.Visible || form.Image1.Visible);
    EXPECT_EQ(form.Label7.Caption, caption);
}

TEST_F(PanelTest, RevealStripShowsTheButtonsAndTheHidingAreasHideThem) {
    startInOrder();
    // Plain functions, not member-function pointers: calls through the latter crash this
    // test in the sanitizer build (GCC 12), though the handlers themselves are sound.
    using Move = void (*)(Form17&);
    const Move hides[] = {
        [](Form17& f) { f.Form_MouseMove(); }, [](Form17& f) { f.Frame1_MouseMove(); },
        [](Form17& f) { f.Frame2_MouseMove(); }, [](Form17& f) { f.Label7_MouseMove(); }};
    // Each hiding area is tried on a freshly revealed strip, so one area's effect cannot mask
    // another's.
    for (const Move hide : hides) {
        form.Label4_MouseMove();
        ASSERT_TRUE(form.Command6.Visible && form.Command7.Visible);
        hide(form);
        EXPECT_FALSE(form.Command6.Visible || form.Command7.Visible);
    }
}

TEST_F(PanelTest, QuitClosesTheWindow) {
    startInOrder();
    form.Command6_Click();
    form.Command5_Click();
    // The platform fake counts close requests, and exactly one is expected.
    EXPECT_EQ(platform.closes, 1);
}
