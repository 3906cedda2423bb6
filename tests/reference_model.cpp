// The rules of the game, step by step, on the plain structs of reference_model.h.
#include "reference_model.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/build_info.h"

namespace reference {

namespace {

// The 66 canonical book names in order; bookName(b) reads entry b - 1.
const std::array<std::string, 66> kBooks = {
    "創世記",       "出エジプト記",   "レビ記",         "民数記",         "申命記",
    "ヨシュア記",   "裁き人の書",     "ルツ記",         "サムエル記第一", "サムエル記第二",
    "列王記第一",   "列王記第二",     "歴代史第一",     "歴代史第二",     "エズラ記",
    "ネヘミヤ記",   "エステル記",     "ヨブ記",         "詩篇",           "箴言",
    "伝道の書",     "ソロモンの歌",   "イザヤ書",       "エレミヤ書",     "哀歌",
    "エゼキエル書", "ダニエル書",     "ホセア書",       "ヨエル書",       "アモス書",
    "オバデヤ書",   "ヨナ書",         "ミカ書",         "ナホム書",       "ハバクク書",
    "ゼパニヤ書",   "ハガイ書",       "ゼカリヤ書",     "マラキ書",       "マタイ",
    "マルコ",       "ルカ",           "ヨハネ",         "使徒たちの活動", "ローマ",
    "コリント第一", "コリント第二",   "ガラテア",       "エフェソス",     "フィリピ",
    "コロサイ",     "テサロニケ第一", "テサロニケ第二", "テモテ第一",     "テモテ第二",
    "テトス",       "フィレモン",     "ヘブライ",       "ヤコブ",         "ペテロ第一",
    "ペテロ第二",   "ヨハネ第一",     "ヨハネ第二",     "ヨハネ第三",     "ユダ",
    "啓示",
};

// The ten slots follow the ten name tiles in the single tiles array, so slot i sits at index 10 +
// i.
constexpr int kSlotBase = 10;
// Panel texts break lines with CR LF.
constexpr const char* kCrLf = "\r\n";

std::string padded(int n) {
    // A non-negative number gets one leading space and a negative one gets its minus sign. For
    // example, 8 becomes " 8" and -3 becomes "-3".
    std::string text(1, n < 0 ? '-' : ' ');
    text += std::to_string(n < 0 ? -n : n);
    return text;
}
std::string plain(int n) {
    return std::to_string(n);
}

Tile& nameAt(Game& g, int i) {
    return g.tiles[i];
}
Tile& slotAt(Game& g, int i) {
    return g.tiles[kSlotBase + i];
}

void setHints(Game& g, bool on) {
    widget(g, WidgetId::Command3).usable = on;
    widget(g, WidgetId::Command4).usable = on;
}

void setPanelOpeners(Game& g, bool shown) {
    widget(g, WidgetId::Command6).shown = shown;
    widget(g, WidgetId::Command7).shown = shown;
}

// The number a slot at this index shows while the current stage is on screen.
std::string numberOfSlot(const Game& g, int j) {
    // During stage d, order[0] is d + 1, so this gives (d - 1) * 10 + j + 1. That is the same
    // number Command1_Click wrote on the slot.
    return plain((g.order[0] - 2) * 10 + j + 1);
}

void showNumberAgain(Game& g, Tile& t, int j) {
    t.text = numberOfSlot(g, j);
    // Puts the slot back to its number look: empty ink and the larger 16-point size.
    t.ink = game::EmptyInk;
    t.points = 16;
}

void refreshCursor(Game& g, int i) {
    // Only tiles that hold a name get the hand. Emptied tiles get their default pointer from the
    // move itself, not from here.
    if (holdsName(nameAt(g, i))) nameAt(g, i).cursor = game::OwnPointer;
}

void countSlot(Game& g, int i, int n) {
    // The caller zeroes filledCount and then calls this for each slot in turn. Scoring fires as
    // soon as the count reaches the stage size while the stage is still open. Scoring closes the
    // stage, so the same stage is never scored twice.
    if (!holdsName(slotAt(g, i))) return;
    ++g.filledCount;
    if (g.filledCount == n && stageOpen(g)) ScoreStage(g);
}

// ---- set-up ----

int drawnPosition(Game& g, int n) {
    // Each draw is counted, so a comparison can check how many random numbers were used.
    ++g.draws;
    const double r = g.draw();
    // A draw outside 0 <= r < 1 from a faulty source still lands on a position of the
    // stage, as the engine does it.
    return std::clamp(static_cast<int>(r * n + 1), 1, n);
}

void shuffle(Game& g, int n) {
    int i = 1;
    while (i <= n) {
        // Fills positions 1 to n; order[0], the stage counter, is never touched.
        g.order[i] = drawnPosition(g, n);
        for (int j = 1; j <= n; ++j) {
            // When a new draw repeats an earlier position, i is stepped back so that the next pass
            // redraws the same index. The first draw (i == 1) is never rejected.
            if (g.order[i] == g.order[j] && j != i && i != 1) --i;
        }
        ++i;
    }
}

// ---- hints ----

struct Reveal {
    int book;
    int slot;
};

// Revealing takes the book's name from the visible name tile that holds it now; a book
// that already stands in its slot, or whose slot holds another name, is left alone.
void revealGroup(Game& g, const std::vector<Reveal>& group) {
    struct Plan {
        int slot;
        int from;  // name tile index
        std::string name;
    };
    std::vector<Plan> plans;
    for (const Reveal& r : group) {
        // Book k of the stage was dealt to texts[order[k]], so this is the name that belongs in
        // slot k - 1.
        const std::string& name = g.texts[g.order[r.book]];
        if (holdsName(slotAt(g, r.slot))) continue;
        for (int i = 0; i < 10; ++i) {
            const Tile& t = nameAt(g, i);
            // Only a shown name tile that still holds the name is a source. A hidden tile, or a
            // name that already sits in some slot, is never taken.
            if (t.shown && holdsName(t) && t.text == name) {
                plans.push_back({r.slot, i, name});
                break;
            }
        }
    }
    // All plans are gathered before any tile changes, so every lookup sees the board as it was
    // before the hint. The plans are then applied one field at a time across the whole group.
    // Nothing here recounts filled slots or scores the stage.
    for (const Plan& p : plans)
        slotAt(g, p.slot).text = p.name;
    for (const Plan& p : plans) {
        nameAt(g, p.from).ink = game::EmptyInk;
        nameAt(g, p.from).text = "";
    }
    for (const Plan& p : plans)
        slotAt(g, p.slot).points = 11;
    for (const Plan& p : plans)
        slotAt(g, p.slot).ink = game::FilledInk;
}

std::vector<Reveal> firstAndLast(const Game& g) {
    // A six-book stage reveals books 1 and 6; a ten-book stage reveals books 1 and 10.
    return stageSize(g) == 6 ? std::vector<Reveal>{{1, 0}, {6, 5}}
                             : std::vector<Reveal>{{1, 0}, {10, 9}};
}

std::vector<Reveal> middle(const Game& g) {
    // A six-book stage reveals only book 4; a ten-book stage reveals books 5 and 6.
    return stageSize(g) == 6 ? std::vector<Reveal>{{4, 3}} : std::vector<Reveal>{{5, 4}, {6, 5}};
}

// ---- keys ----

void keyFromNameTile(Game& g) {
    // The hints are switched off before the checks, so even a refused keyed move disables them.
    setHints(g, false);
    const int n = stageSize(g);
    const int to = g.keyTarget;
    const int from = g.hoverIndex;
    // The move needs an open stage, a target slot and a hovered tile within the stage size, an
    // empty target slot, and a hovered tile that holds a name.
    if (stageOpen(g) && to < n && from < n && !holdsName(slotAt(g, to)) &&
        holdsName(nameAt(g, from))) {
        Tile& s = slotAt(g, to);
        Tile& t = nameAt(g, from);
        s.ink = game::FilledInk;
        s.text = t.text;
        t.text.clear();
        t.ink = game::EmptyInk;
        t.cursor = game::DefaultPointer;
        s.points = 11;
    }
    // The filled slots are recounted from scratch after every keyed placing, whether or not
    // anything moved. This recount is what lets the last placing score the stage.
    g.filledCount = 0;
    for (int i = 0; i < n; ++i) {
        refreshCursor(g, i);
        countSlot(g, i, n);
    }
}

void keyFromSlot(Game& g) {
    const int n = stageSize(g);
    const int to = g.keyTarget;
    const int from = g.hoverIndex;
    // The reverse keyed move returns the hovered slot's name to name tile keyTarget. It leaves the
    // hints and the filled count as they are.
    if (!(stageOpen(g) && to < n && from < n && !holdsName(nameAt(g, to)) &&
          holdsName(slotAt(g, from))))
        return;
    Tile& t = nameAt(g, to);
    Tile& s = slotAt(g, from);
    t.ink = game::FilledInk;
    s.ink = game::EmptyInk;
    t.text = s.text;
    s.text.clear();
    s.cursor = game::DefaultPointer;
    showNumberAgain(g, s, from);
    for (int i = 0; i < 10; ++i)
        refreshCursor(g, i);
}

int digitTarget(int keyCode) {
    // Windows virtual key codes: 48 to 57 are the main-row digits and 96 to 105 the numeric pad.
    // Digit 1 selects target 0, and digit 0 selects target 9. Any other key returns -1, which is
    // ignored.
    if (keyCode == 48 || keyCode == 96) return 9;
    if (keyCode >= 49 && keyCode <= 57) return keyCode - 49;
    if (keyCode >= 97 && keyCode <= 105) return keyCode - 97;
    return -1;
}

}  // namespace

// ---- access ----

std::size_t tileIndex(TileRef t) {
    // For example, slot 3 maps to index 13 and name tile 3 maps to index 3. at() throws for
    // anything past 19.
    return static_cast<std::size_t>(t.kind == Kind::Slot ? kSlotBase : 0) +
           static_cast<std::size_t>(t.index);
}
Tile& tile(Game& g, TileRef t) {
    return g.tiles.at(tileIndex(t));
}
const Tile& tile(const Game& g, TileRef t) {
    return g.tiles.at(tileIndex(t));
}
Widget& widget(Game& g, WidgetId id) {
    return g.widgets.at(static_cast<std::size_t>(id));
}
const Widget& widget(const Game& g, WidgetId id) {
    return g.widgets.at(static_cast<std::size_t>(id));
}

bool holdsName(const Tile& t) {
    // Whether a tile holds a name is read from its ink alone, not from its text.
    return t.ink == game::FilledInk;
}
int stageOnScreen(const Game& g) {
    // Command1_Click advances order[0] past the stage it sets up, so the stage on screen is one
    // less.
    return g.order[0] - 1;
}
int stageSize(const Game& g) {
    // order[0] == 8 means stage 7, the six books 61 to 66, is on screen.
    return g.order[0] == 8 ? 6 : 10;
}
bool stageOpen(const Game& g) {
    // Only slot 1's background is read. Scoring repaints it, which marks the stage as closed.
    return g.tiles[kSlotBase + 1].paper == game::OpenSlotBack;
}

const std::string& bookName(int book) {
    return kBooks.at(static_cast<std::size_t>(book - 1));
}

Game created(std::function<double()> draw, std::string copyrightLine) {
    Game g;
    g.draw = std::move(draw);
    g.copyrightLine = std::move(copyrightLine);
    // Before the load event, the slots read 1 to 10.
    for (int i = 0; i < 10; ++i)
        slotAt(g, i).text = plain(i + 1);

    auto label = [&](WidgetId id, double points, Colour ink, Colour paper, bool shown) {
        Widget& w = widget(g, id);
        w.points = points;
        w.bold = true;
        w.ink = ink;
        w.paper = paper;
        w.shown = shown;
    };
    // The range, Label4, score and praise labels are bold and shown on paper 0, and the praise
    // label uses its own ink. The Label7 panel starts hidden on the panel background.
    label(WidgetId::Label3, 12, game::FilledInk, 0, true);
    label(WidgetId::Label4, 12, game::FilledInk, 0, true);
    label(WidgetId::Label5, 10.8, game::FilledInk, 0, true);
    label(WidgetId::Label6, 10.8, game::PraiseInk, 0, true);
    label(WidgetId::Label7, 9, game::SystemWindowText, game::PanelBack, false);
    widget(g, WidgetId::Image1).shown = false;

    auto button = [&](WidgetId id, const char* caption, double points, bool ownCursor, bool shown) {
        Widget& w = widget(g, id);
        w.text = caption;
        w.points = points;
        w.bold = true;
        w.paper = game::ButtonBack;
        w.cursor = ownCursor ? game::OwnPointer : game::DefaultPointer;
        w.shown = shown;
    };
    // Buttons 1 to 5 carry the hand pointer and are shown. Help, version and OK use the default
    // pointer and start hidden.
    button(WidgetId::Command1, "次へ", 12, true, true);
    button(WidgetId::Command2, "戻る", 12, true, true);
    button(WidgetId::Command3, "ヒント１", 10.8, true, true);
    button(WidgetId::Command4, "ヒント２", 10.8, true, true);
    button(WidgetId::Command5, "終了", 10.8, true, true);
    button(WidgetId::Command6, "ヘルプ", 9, false, false);
    button(WidgetId::Command7, "バージョン", 9, false, false);
    button(WidgetId::Command8, "O K", 9, false, false);
    return g;
}

// ---- start-up and set-up ----

void Form_Load(Game& g) {
    g.hoverKind = 0;
    // Starting the counter at 1 makes the Command1_Click call set up stage 1, which leaves
    // order[0] at 2.
    g.order[0] = 1;
    Command1_Click(g);
    g.keyPreview = true;
}

void Command1_Click(Game& g) {
    widget(g, WidgetId::Label6).text.clear();
    setHints(g, true);
    // A counter outside 1 to 7, such as 8 after the last stage or 0 after going back from stage 1,
    // restarts at stage 1. The restart zeroes the scores and counts one beep.
    if (g.order[0] < 1 || g.order[0] > 7) {
        g.order[0] = 1;
        g.totalCorrect = 0;
        for (int e = 0; e <= 7; ++e)
            g.stageScore[e] = 0;
        ++g.beeps;
    }
    const int d = g.order[0];
    const int n = d == 7 ? 6 : 10;
    // Before scoring, the line counts only the questions of earlier stages. For example, stage 2
    // shows " 10問中" with the running total.
    widget(g, WidgetId::Label5).text =
        padded((d - 1) * 10) + "問中" + padded(g.totalCorrect) + "問正解です";
    // All ten tiles of both kinds are reset, whatever the stage size. filledCount is not reset
    // here, so its old value carries into the next stage's Command2_Click.
    for (int i = 0; i < 10; ++i) {
        Tile& name = nameAt(g, i);
        Tile& s = slotAt(g, i);
        name.points = 11;
        s.points = 16;
        s.ink = game::EmptyInk;
        name.ink = game::FilledInk;
        name.bold = s.bold = true;
        s.drag = name.drag = 1;
        s.text = plain((d - 1) * 10 + i + 1);
        s.paper = game::OpenSlotBack;
    }
    widget(g, WidgetId::Label3).text =
        d == 7 ? padded(61) + "番目の書から" + "66番目の書まで"
               : padded(d * 10 - 9) + "番目の書から" + padded(d * 10) + "番目の書まで";
    ++g.reseeds;
    shuffle(g, n);
    // Book k of the stage goes to the dealt position order[k], and name tile i then shows texts[i
    // + 1].
    for (int k = 1; k <= n; ++k)
        g.texts[g.order[k]] = bookName((d - 1) * 10 + k);
    // Stage 7 has only six books, so tiles and slots 6 to 9 are hidden.
    if (d == 7) {
        for (int i = 6; i < 10; ++i) {
            nameAt(g, i).shown = false;
            slotAt(g, i).shown = false;
        }
        for (int i = 0; i < 6; ++i)
            nameAt(g, i).text = g.texts[i + 1];
    } else {
        for (int i = 0; i < 10; ++i) {
            nameAt(g, i).text = g.texts[i + 1];
            nameAt(g, i).shown = true;
            slotAt(g, i).shown = true;
        }
    }
    g.order[0] = d + 1;
    g.scoringsThisStage = 0;
}

// ---- going back ----

void Command2_Click(Game& g) {
    // If the current stage has filled slots, order[0] drops to d: that stage loses its points and
    // is replayed. Otherwise it drops to d - 1, which removes the points of stages d - 1 and d and
    // replays d - 1. From stage 1 with nothing filled, the counter reaches 0, which Command1_Click
    // restarts at stage 1.
    if (g.filledCount != 0) {
        g.order[0] -= 1;
        const int t = g.order[0];
        g.totalCorrect -= g.stageScore[t];
        g.stageScore[t] = 0;
    } else {
        g.order[0] -= 2;
        const int t = g.order[0];
        g.totalCorrect -= g.stageScore[t] + g.stageScore[t + 1];
        g.stageScore[t] = 0;
        g.stageScore[t + 1] = 0;
    }
    g.filledCount = 0;
    Command1_Click(g);
}

// ---- hints ----

void Command3_Click(Game& g) {
    revealGroup(g, firstAndLast(g));
}

void Command4_Click(Game& g) {
    // Hint 2 retries the first and last books, which a hint-1 reveal has already filled and are
    // therefore skipped, and then fills the middle.
    revealGroup(g, firstAndLast(g));
    revealGroup(g, middle(g));
}

// ---- panel ----

void Command5_Click(Game& g) {
    // Closing is only counted, so a comparison can check it.
    ++g.closes;
}

void Command6_Click(Game& g) {
    widget(g, WidgetId::Image1).shown = false;
    widget(g, WidgetId::Label7).shown = true;
    widget(g, WidgetId::Command8).shown = true;
    // The help panel hides the image and joins texts 11 to 15.
    g.texts[11] = std::string("      ヌベリカ") + kCrLf + kCrLf;
    g.texts[12] =
        "　このプログラムは，聖書の６６冊の書の順番を楽しく覚えることを意図して開発されたフリーソ"
        "フトです。";
    g.texts[13] =
        std::string(
            "順番を覚えるならば，聖書を開く速度が格段と早くなり，よりいっそう聖書から益を受けられる"
            "ことでしょう") +
        kCrLf;
    g.texts[14] = "不具合な点がありましたら，Ｚ．Ｑ．までお知らせください。";
    g.texts[15] = std::string("メールは、") + game::build::contactEmail + "　です。";
    widget(g, WidgetId::Label7).text =
        g.texts[11] + g.texts[12] + g.texts[13] + g.texts[14] + g.texts[15];
}

void Command7_Click(Game& g) {
    widget(g, WidgetId::Image1).shown = true;
    widget(g, WidgetId::Label7).shown = true;
    widget(g, WidgetId::Command8).shown = true;
    // The version panel shows the image and joins texts 11 to 14. Each version part goes through
    // padded, so each part gets a leading space.
    g.texts[11] = std::string(kCrLf) + "        ヌベリカ" + kCrLf + kCrLf;
    g.texts[12] = "バージョン：" + padded(1) + "." + padded(0) + "." + padded(4) + kCrLf;
    g.texts[13] = g.copyrightLine + kCrLf;
    g.texts[14] = "作成日：１９９８/１１/２９";
    widget(g, WidgetId::Label7).text = g.texts[11] + g.texts[12] + g.texts[13] + g.texts[14];
}

void Command8_Click(Game& g) {
    // OK hides the panel, its button and the image together.
    widget(g, WidgetId::Label7).shown = false;
    widget(g, WidgetId::Command8).shown = false;
    widget(g, WidgetId::Image1).shown = false;
}

void Label4_MouseMove(Game& g) {
    // Moving over Label4 shows the help and version openers. Moving over the form, the frames, the
    // panel or any tile hides them again.
    setPanelOpeners(g, true);
}
void Form_MouseMove(Game& g) {
    setPanelOpeners(g, false);
}
void Frame1_MouseMove(Game& g) {
    setPanelOpeners(g, false);
}
void Frame2_MouseMove(Game& g) {
    setPanelOpeners(g, false);
}
void Label7_MouseMove(Game& g) {
    setPanelOpeners(g, false);
}

// ---- placing ----

void Form_KeyUp(Game& g, int keyCode, int /*shift*/) {
    // Keys 112 and 113 (F1 and F2) open the help and version panels.
    if (keyCode == 112) return Command6_Click(g);
    if (keyCode == 113) return Command7_Click(g);
    const int target = digitTarget(keyCode);
    if (target < 0) return;
    g.keyTarget = target;
    // hoverKind is set only by moving over a tile, so a digit acts on the last tile hovered.
    // Before any hover, hoverKind is 0 and digits do nothing.
    if (g.hoverKind == 1) keyFromNameTile(g);
    if (g.hoverKind == 2) keyFromSlot(g);
}

void Label1_MouseMove(Game& g, int index) {
    setPanelOpeners(g, false);
    g.hoverKind = 1;
    g.hoverIndex = index;
}

void Label2_MouseMove(Game& g, int index) {
    setPanelOpeners(g, false);
    g.hoverKind = 2;
    g.hoverIndex = index;
}

void Label2_DragDrop(Game& g, int index, TileRef source) {
    // Every drop on a slot disables the hints, even one refused by the checks below.
    setHints(g, false);
    Tile& target = slotAt(g, index);
    Tile& src = tile(g, source);
    // Dropping a tile onto itself, or onto a slot that already holds a name, changes nothing else.
    if (target.text == src.text) return;
    if (holdsName(target)) return;
    if (holdsName(src) && stageOpen(g)) {
        target.ink = game::FilledInk;
        target.text = src.text;
        src.text.clear();
        src.ink = game::EmptyInk;
        src.cursor = game::DefaultPointer;
        target.points = 11;
    }
    g.filledCount = 0;
    const int n = stageSize(g);
    for (int i = 0; i < n; ++i) {
        refreshCursor(g, i);
        // When the source was an open slot, its text is now empty, so it matches itself in this
        // scan and gets its number back.
        if (slotAt(g, i).text == src.text && slotAt(g, i).paper == game::OpenSlotBack)
            showNumberAgain(g, src, source.index);
        countSlot(g, i, n);
    }
}

void Label1_DragDrop(Game& g, int index, TileRef source) {
    Tile& target = nameAt(g, index);
    Tile& src = tile(g, source);
    if (target.text == src.text) return;
    if (holdsName(target)) return;
    if (holdsName(src) && stageOpen(g)) {
        target.ink = game::FilledInk;
        src.ink = game::EmptyInk;
        target.text = src.text;
        src.text.clear();
        src.cursor = game::DefaultPointer;
    }
    // Dropping onto a name tile never scores and never touches the hints or the filled count.
    for (int i = 0; i < 10; ++i) {
        if (slotAt(g, i).text == src.text && slotAt(g, i).paper == game::OpenSlotBack)
            showNumberAgain(g, src, source.index);
        refreshCursor(g, i);
    }
}

// ---- scoring ----

void ScoreStage(Game& g) {
    ++g.scoringsThisStage;
    const bool last = g.order[0] == 8;
    const int n = last ? 6 : 10;
    const Colour wrong = last ? game::WrongBackLast : game::WrongBack;
    for (int i = 0; i < n; ++i) {
        Tile& s = slotAt(g, i);
        // Slot i is right only if it holds book i + 1 of the stage. Each right slot adds one point
        // to stageScore[d].
        if (s.text == g.texts[g.order[i + 1]]) {
            s.paper = game::RightBack;
            ++g.stageScore[g.order[0] - 1];
        } else {
            s.paper = wrong;
        }
    }
    // The total is rebuilt from every stage's score. The scored line counts this stage too: for
    // example, 8 right in stage 1 gives " 10問中 8問正解です".
    g.totalCorrect = 0;
    for (int j = 1; j <= 10; ++j)
        g.totalCorrect += g.stageScore[j];
    const int t = g.totalCorrect;
    widget(g, WidgetId::Label5).text =
        last ? "66問中" + padded(t) + "問正解です"
             : padded((g.order[0] - 1) * 10) + "問中" + padded(t) + "問正解です";
    if (last) {
        // Praise is written only when the last stage is scored. A total of 66 gives full praise,
        // and 60 to 65 gives the near-miss text.
        if (t == 66)
            widget(g, WidgetId::Label6).text = "すばらしい！全問正解です";
        else if (t >= 60 && t <= 65)
            widget(g, WidgetId::Label6).text = "あともう少しで全問正解！";
    }
}

// ---- the engine's record ----

game::Control asControl(const Game& g, TileRef t) {
    const Tile& x = tile(g, t);
    game::Control c;
    c.Caption = x.text;
    c.ForeColor = x.ink;
    c.BackColor = x.paper;
    c.FontSize = x.points;
    c.FontBold = x.bold;
    c.MousePointer = x.cursor;
    c.DragMode = x.drag;
    c.Visible = x.shown;
    // Tiles are always enabled and keep their own index, so name tile i and slot i share Index i.
    c.Enabled = true;
    c.Index = static_cast<std::int16_t>(t.index);
    return c;
}

game::Control asControl(const Game& g, WidgetId id) {
    const Widget& w = widget(g, id);
    game::Control c;
    c.Caption = w.text;
    c.ForeColor = w.ink;
    c.BackColor = w.paper;
    c.FontSize = w.points;
    c.FontBold = w.bold;
    c.MousePointer = w.cursor;
    // Widgets never drag and always report Index 0.
    c.DragMode = 0;
    c.Visible = w.shown;
    c.Enabled = w.usable;
    c.Index = 0;
    return c;
}

}  // namespace reference
