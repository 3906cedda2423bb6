// The help and version panel over the slots, the strip that reveals its buttons, and
// "終了".
#include "game/board.h"
#include "game/build_info.h"
#include "game/numbers.h"

namespace game {

namespace {

// Panel captions break their lines with CR LF.
constexpr const char* CrLf = "\r\n";

}  // namespace

void Form17::Command5_Click() {
    platform_.closeWindow();
}

// Hides the picture, which belongs to the version panel; the pieces are kept in Texts and joined
// into the one panel caption.
void Form17::Command6_Click() {
    Image1.Visible = false;
    Label7.Visible = true;
    Command8.Visible = true;

    Texts[HelpTitle] = std::string("      ヌベリカ") + CrLf + CrLf;
    Texts[HelpPurpose] =
        "　このプログラムは，聖書の６６冊の書の順番を楽しく覚えることを意図して開発された"
        "フリーソフトです。";
    Texts[HelpBenefit] =
        std::string(
            "順番を覚えるならば，聖書を開く速度が格段と早くなり，よりいっそう聖書から益を"
            "受けられることでしょう") +
        CrLf;
    Texts[HelpReport] = "不具合な点がありましたら，Ｚ．Ｑ．までお知らせください。";
    Texts[HelpMail] = std::string("メールは、") + build::contactEmail + "　です。";

    Label7.Caption = Texts[HelpTitle] + Texts[HelpPurpose] + Texts[HelpBenefit] +
                     Texts[HelpReport] + Texts[HelpMail];
}

// Each version part goes through signPadded, so a part that is zero or positive carries a leading
// space: 1, 0, 2 read as " 1. 0. 2".
void Form17::Command7_Click() {
    Image1.Visible = true;
    Label7.Visible = true;
    Command8.Visible = true;

    Texts[VersionTitle] = std::string(CrLf) + "        ヌベリカ" + CrLf + CrLf;
    Texts[VersionNumbers] = "バージョン：" + signPadded(build::versionMajor) + "." +
                            signPadded(build::versionMinor) + "." +
                            signPadded(build::versionRevision) + CrLf;
    Texts[VersionCopyright] = std::string("Copyright (C) 1998 Ｚ．Ｑ．") + CrLf;
    Texts[VersionDate] = "作成日：１９９８/１１/２９";

    Label7.Caption =
        Texts[VersionTitle] + Texts[VersionNumbers] + Texts[VersionCopyright] + Texts[VersionDate];
}

// Closes the panel whichever button opened it; the help and version buttons keep their own
// visibility.
void Form17::Command8_Click() {
    Label7.Visible = false;
    Command8.Visible = false;
    Image1.Visible = false;
}

// Hovering over the large label shows the help and version buttons; moving over the window, either
// frame or the panel hides them again.
void Form17::Label4_MouseMove() {
    Command6.Visible = true;
    Command7.Visible = true;
}

void Form17::Form_MouseMove() {
    hidePanelButtons();
}

void Form17::Frame1_MouseMove() {
    hidePanelButtons();
}

void Form17::Frame2_MouseMove() {
    hidePanelButtons();
}

void Form17::Label7_MouseMove() {
    hidePanelButtons();
}

}  // namespace game
