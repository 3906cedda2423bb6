// The window lays out captions from each character's advance, measured once per font;
// it must give the very lines, at the very points, that measuring every prefix of a line
// as a string of its own gave. Checked over every caption the game shows and some
// harder ones, at every font size the game uses, at three resolutions, over a range of
// widths.
#include <QApplication>
#include <QTest>
#include <vector>

#include "caption_reference.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "qt/caption_text.h"
#include "qt/fonts.h"
#include "scripted_platform.h"

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

struct TextSet {
    const char* what;
    std::vector<QString> texts;
    int firstWidth, lastWidth, step;
};

std::vector<TextSet> textSets() {
    std::vector<QString> names;
    for (int book = 1; book <= game::BookCatalogue::bookCount; ++book)
        names.push_back(text(std::string(game::BookCatalogue::name(book))));

    // Every range caption and a score line of each stage, and both panels, as the game
    // writes them.
    testing_support::ScriptedPlatform platform;
    game::Form17 form(platform);
    form.Form_Load();
    std::vector<QString> captions;
    for (int stage = 1; stage <= 7; ++stage) {
        captions.push_back(text(form.Label3.Caption));
        captions.push_back(text(form.Label5.Caption));
        form.Command1_Click();
    }
    form.Command6_Click();
    const QString help = text(form.Label7.Caption);
    form.Command7_Click();
    const QString version = text(form.Label7.Caption);

    const std::vector<QString> hard = {
        QStringLiteral("あいうえお。かきくけこ、さしすせそ」たちつてと（なにぬねの）"),
        QStringLiteral("hello world again and again"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("  ヌベリカ  と  Latin  words  "),
        QStringLiteral("ab\r\ncd\r\rxy\n\r\nef"),
        QStringLiteral("メールは、nuberika@example.org　です。"),
        QStringLiteral("ッッッッッッッッッッ"),
        QStringLiteral("「「「「「「「「"),
        QStringLiteral("𠮷野家の𠮷と叱る"),  // beyond the first plane
    };
    return {{"book names", names, 20, 200, 6},
            {"range captions and score lines", captions, 40, 420, 19},
            {"help and version panels", {help, version}, 150, 420, 27},
            {"hard cases", hard, 10, 220, 7}};
}

}  // namespace

class CaptionLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qt::installFontSubstitutes(); }

    void linesAndPointsEqualTheReference() {
        const std::vector<TextSet> sets = textSets();
        int layouts = 0;
        for (const double dpi : {96.0, 120.0, 192.0}) {
            for (const double points :
                 {game::SmallFontSize, game::MiddleFontSize, game::TileFontSize,
                  game::LargeFontSize, game::SlotNumberFontSize}) {
                const QFont font = qt::controlFont(points, true, dpi);
                const QFontMetrics metrics(font);
                for (const TextSet& set : sets) {
                    for (int width = set.firstWidth; width <= set.lastWidth; width += set.step) {
                        const QRect box(3, 5, width, 40);
                        for (const QString& caption : set.texts) {
                            QCOMPARE(qt::wrapCaption(caption, font, width),
                                     caption_reference::wrapCaption(caption, metrics, width));
                            for (const Qt::Alignment alignment :
                                 {Qt::Alignment(Qt::AlignCenter), Qt::AlignLeft | Qt::AlignTop}) {
                                const qt::CaptionLayout ours =
                                    qt::layoutCaption(caption, font, box, alignment);
                                const qt::CaptionLayout theirs =
                                    caption_reference::layoutCaption(caption, font, box, alignment);
                                if (ours.lines != theirs.lines)
                                    QFAIL(
                                        qPrintable(QStringLiteral("%1 at %2 pt, %3 dpi, %4 px: %5")
                                                       .arg(QLatin1String(set.what))
                                                       .arg(points)
                                                       .arg(dpi)
                                                       .arg(width)
                                                       .arg(caption)));
                                ++layouts;
                            }
                        }
                    }
                }
            }
        }
        qInfo("%d layouts compared", layouts);
    }
};

QTEST_MAIN(CaptionLayoutTest)
#include "caption_layout_test.moc"
