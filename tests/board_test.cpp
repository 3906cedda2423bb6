// The board as the window creates it, the catalogue, and the two number formats.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/numbers.h"
#include "scripted_platform.h"

using namespace game;

// The constructor alone lays out the controls, and only Form_Load deals a stage, so no draw, beep
// or reseed may happen yet.
TEST(CreationTest, CreatedBoardHasEveryControlAsTheWindowLaysItOut) {
    testing_support::ScriptedPlatform platform;
    Form17 form(platform);

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Name tiles (Label1) and slots (Label2) share index, pointer, drag mode and colour.
        for (const Control* tile : {&form.Label1[i], &form.Label2[i]}) {
            EXPECT_EQ(tile->Index, i);
            EXPECT_EQ(tile->MousePointer, 99);
            EXPECT_EQ(tile->DragMode, 1);
            EXPECT_EQ(tile->BackColor, OpenSlotBack);
            EXPECT_TRUE(tile->Visible);
        }
        EXPECT_EQ(form.Label1[i].Caption, "");
        EXPECT_EQ(form.Label1[i].ForeColor, FilledInk);
        // Each slot starts with the number of its key: slot 0 shows 1, and slot 9 shows 10 but
        // takes key 0.
        EXPECT_EQ(form.Label2[i].Caption, std::to_string(i + 1));
    }
    // The panel and the ヘルプ, バージョン and O K buttons start hidden.
    for (const Control* hidden :
         {&form.Label7, &form.Image1, &form.Command6, &form.Command7, &form.Command8}) {
        EXPECT_FALSE(hidden->Visible);
    }
    EXPECT_EQ(form.Command1.Caption, "次へ");
    EXPECT_EQ(form.Command2.Caption, "戻る");
    EXPECT_EQ(form.Command3.Caption, "ヒント１");
    EXPECT_EQ(form.Command4.Caption, "ヒント２");
    EXPECT_EQ(form.Command5.Caption, "終了");
    EXPECT_EQ(form.Command6.Caption, "ヘルプ");
    EXPECT_EQ(form.Command7.Caption, "バージョン");
    EXPECT_EQ(form.Command8.Caption, "O K");
    EXPECT_EQ(form.Command1.MousePointer, 99);
    // ヘルプ keeps the default pointer 0, where the game's buttons use the custom 99.
    EXPECT_EQ(form.Command6.MousePointer, 0);
    EXPECT_EQ(form.Command3.FontSize, 10.8);
    EXPECT_EQ(form.Label7.BackColor, PanelBack);
    EXPECT_EQ(form.Label6.ForeColor, PraiseInk);
    EXPECT_FALSE(form.KeyPreview);

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(form.Order[i], 0);
    for (const std::string& text : form.Texts)
        EXPECT_EQ(text, "");
    for (const auto value : form.Status)
        EXPECT_EQ(value, 0);
    for (const auto value : form.StageScore)
        EXPECT_EQ(value, 0);
    EXPECT_EQ(platform.drawsTaken + platform.beeps + platform.reseeds, 0);
}

// The window loads the game before it shows itself, so no event can come first. Should
// one ever do, the stage counter is still 0: a recount then finds ten black slots, and
// "戻る" steps the counter below 0; neither may write outside the stage scores.
TEST(CreationTest, EventsBeforeLoadStayInsideTheArrays) {
    testing_support::ScriptedPlatform platform;
    Form17 form(platform);

    form.Label1_MouseMove(0);
    // The main-row key one past 0, which names slot 0.
    form.Form_KeyUp(KeyMainRow0 + 1, 0);
    EXPECT_EQ(form.Status[1], 10);
    form.Command2_Click();

    for (const auto value : form.StageScore)
        EXPECT_EQ(value, 0);
    EXPECT_EQ(form.Status[2], 0);
    EXPECT_EQ(platform.beeps, 1) << "the counter below stage 1 starts the game over";
    EXPECT_EQ(form.Order[0], 2);
    EXPECT_EQ(form.Label5.Caption, " 0問中 0問正解です");
    // Slot 1's colour is back to open after the start-over deals stage 1.
    EXPECT_EQ(form.Label2[1].BackColor, OpenSlotBack);
}

TEST(CatalogueTest, StagesCutTheSixtySixBooksIntoTensAndALastSix) {
    // Six stages of ten and one of six make the 66 books.
    EXPECT_EQ(BookCatalogue::stageSize(1), 10);
    EXPECT_EQ(BookCatalogue::stageSize(6), 10);
    EXPECT_EQ(BookCatalogue::stageSize(7), 6);

    struct Case {
        int stage, k;
        const char* name;
    };
    // Each case names the k-th book of a stage; 7/6 is the last of the 66.
    for (const Case& c : {Case{1, 1, "創世記"}, Case{1, 9, "サムエル記第一"}, Case{2, 9, "詩篇"},
                          Case{4, 10, "マタイ"}, Case{5, 3, "ヨハネ"}, Case{5, 4, "使徒たちの活動"},
                          Case{6, 2, "テサロニケ第一"}, Case{6, 10, "ペテロ第一"},
                          Case{7, 2, "ヨハネ第一"}, Case{7, 4, "ヨハネ第三"}, Case{7, 6, "啓示"}}) {
        EXPECT_EQ(BookCatalogue::name(c.stage, c.k), c.name) << c.stage << "/" << c.k;
    }
}

TEST(CatalogueTest, NamesAreNonEmptyAndAllDifferent) {
    std::set<std::string_view> seen;
    // The one-argument overload counts books 1 to 66 across all stages.
    for (int book = 1; book <= BookCatalogue::bookCount; ++book) {
        const std::string_view name = BookCatalogue::name(book);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(' '), std::string_view::npos);
        seen.insert(name);
    }
    // 66 distinct names mean a caption identifies one book, which the fixture's tileShowing relies
    // on when it finds a book by its caption.
    EXPECT_EQ(seen.size(), 66u);
}

TEST(NumbersTest, SignPaddedAndPlain) {
    // signPadded writes a space where a minus sign would stand, the form the score line " 0問中
    // 0問正解です" shows; plainNumber writes none.
    EXPECT_EQ(signPadded(10), " 10");
    EXPECT_EQ(signPadded(0), " 0");
    EXPECT_EQ(signPadded(-3), "-3");
    EXPECT_EQ(plainNumber(66), "66");
    EXPECT_EQ(plainNumber(0), "0");
}
