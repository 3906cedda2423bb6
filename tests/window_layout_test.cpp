// The window as it opens: every control where the layout puts it at 96 dpi, the stacking
// where controls overlap, the window's frame, and book names that fit their tiles.
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "game/catalogue.h"
#include "qt/caption_text.h"
#include "qt/cursors.h"
#include "qt/dib_image.h"
#include "qt/fonts.h"
#include "qt/images.h"
#include "scripted_platform.h"
#include "window_driver.h"

using namespace testing_support;
// Registers ControlRef with the meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(testing_support::ControlRef)

class WindowLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<WindowDriver> driver;

private slots:
    // One window serves every test in this class, so a test that changes the form, as the
    // seven-character caption test does with Label1[0], leaves that change for the tests after it.
    void initTestCase() {
        platform = std::make_unique<ScriptedPlatform>();
        driver = std::make_unique<WindowDriver>(*platform);
        // Every pixel rectangle and point below assumes 96 dpi, so the run stops here if the
        // window reports another resolution.
        QCOMPARE(driver->window().dpi(), 96.0);
    }
    void cleanupTestCase() {
        driver.reset();
        platform.reset();
    }

    void windowIsFixedAndTitled() {
        auto& w = driver->window();
        QCOMPARE(w.windowTitle(), "ヌベリカ");
        QCOMPARE(w.size(), QSize(443, 325));
        // Equal minimum and maximum sizes keep the window at its fixed 443 × 325 size.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(QApplication::focusWidget(), driver->widget(control(ControlName::Command1)));
        // The loop walks the enum values from Command1 to Command8 as integers, which relies on
        // those names being consecutive in ControlName. None of the buttons may be default or
        // auto-default.
        for (int n = int(ControlName::Command1); n <= int(ControlName::Command8); ++n) {
            auto* button = qobject_cast<QPushButton*>(driver->widget(control(ControlName(n))));
            QVERIFY(button && !button->isDefault() && !button->autoDefault());
        }
        QCOMPARE(driver->pixel(control(ControlName::Form), {2, 2}), rgb(game::WindowBack));
        QCOMPARE(driver->pixel(control(ControlName::Command1), {5, 20}), rgb(game::ButtonBack));
    }

    // Client pixels at 96 dpi: twips / 15, sizes rounded at their far edge.
    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<ControlRef>("c");
        QTest::addColumn<QRect>("expected");
        auto row = [](const char* name, ControlRef c, QRect r) { QTest::newRow(name) << c << r; };
        using enum ControlName;
        // Buttons share the row at y 280. Command6 and Command7 sit at the same place as Label4's
        // strip at (240, 32).
        row("Command1", control(Command1), {248, 280, 89, 33});
        row("Command2", control(Command2), {8, 280, 81, 33});
        row("Command3", control(Command3), {96, 280, 57, 33});
        row("Command4", control(Command4), {160, 280, 57, 33});
        row("Command5", control(Command5), {384, 280, 49, 33});
        row("Frame1", control(Frame1), {16, 16, 209, 257});
        row("Frame2", control(Frame2), {224, 16, 209, 257});
        row("Command6", control(Command6), {240, 32, 81, 25});
        row("Command7", control(Command7), {336, 32, 81, 25});
        row("Command8", control(Command8), {368, 240, 49, 17});
        row("Image1", control(Image1), {240, 72, 31, 31});
        row("Label7", control(Label7), {232, 64, 193, 201});
        row("Label6", control(Label6), {224, 232, 209, 33});
        row("Label4", control(Label4), {240, 32, 177, 25});
        row("Label3", control(Label3), {24, 24, 193, 33});
        row("Label5", control(Label5), {24, 232, 193, 33});
        // Name tiles form two columns of five, 97 × 33 each: tiles 0 to 4 at x 24 and tiles 5 to 9
        // at x 120, stepping 32 px down. That size is 1452 × 492 twips over 15 (96.8 and 32.8,
        // rounded to 97 and 33), so neighbours overlap by one pixel.
        row("Label1(0)", nameTile(0), {24, 64, 97, 33});
        row("Label1(4)", nameTile(4), {24, 192, 97, 33});
        row("Label1(5)", nameTile(5), {120, 64, 97, 33});
        row("Label1(9)", nameTile(9), {120, 192, 97, 33});
        // Slots repeat the layout in Frame2, with slot 5 onwards in a second column at x 328.
        row("Label2(0)", slot(0), {232, 64, 97, 33});
        row("Label2(7)", slot(7), {328, 128, 97, 33});
    }
    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(ControlRef, c);
        QFETCH(QRect, expected);
        QWidget* w = driver->widget(c);
        // Controls can sit inside frames, so the origin is mapped to window coordinates before it
        // is compared.
        QCOMPARE(QRect(w->mapTo(&driver->window(), QPoint()), w->size()), expected);
    }

    // Which control a point belongs to where controls overlap.
    void topmostControlTakesTheOverlap_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<ControlRef>("expected");
        // Tile 0 covers y 64 to 96 and tile 1 starts at y 96, so y 96 lies in both and tile 1 must
        // win. Likewise x 120 lies in tile 0 and tile 5, and x 328 in slot 1 and slot 6.
        QTest::newRow("rows: higher index on top") << QPoint(50, 96) << nameTile(1);
        QTest::newRow("columns: higher index on top") << QPoint(120, 70) << nameTile(5);
        QTest::newRow("slots likewise") << QPoint(328, 100) << slot(6);
        // Frame1 spans x 16 to 224 and Frame2 starts at x 224.
        QTest::newRow("Frame2 over Frame1") << QPoint(224, 150) << control(ControlName::Frame2);
        // The point (250, 40) lies inside Command6's rectangle. Because that button is hidden,
        // childAt must give Label4 beneath it.
        QTest::newRow("strip between hidden buttons")
            << QPoint(250, 40) << control(ControlName::Label4);
    }
    void topmostControlTakesTheOverlap() {
        QFETCH(QPoint, point);
        QFETCH(ControlRef, expected);
        QCOMPARE(driver->window().childAt(point), driver->widget(expected));
    }

    void imagesLoadFromTheResources() {
        const qt::Cursors cursors;
        for (const QCursor* c :
             {&cursors.button, &cursors.tile, &cursors.tileDrag, &cursors.slotDrag})
            QCOMPARE(c->pixmap().size(), QSize(32, 32));
        // Both the button and tile cursors use the hot spot (5, 0), but their images must differ.
        QCOMPARE(cursors.button.hotSpot(), QPoint(5, 0));
        QCOMPARE(cursors.tile.hotSpot(), QPoint(5, 0));
        QVERIFY(cursors.button.pixmap().toImage() != cursors.tile.pixmap().toImage());
        QVERIFY(cursors.tileDrag.pixmap().toImage() != cursors.slotDrag.pixmap().toImage());
        QVERIFY(!driver->window().windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(QPixmap(qt::imagePath("panel_picture.bmp")).size(), QSize(35, 35));
    }

    void cursorHotSpotComesFromTheFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPoint>("hotSpot");  // (-1, -1): none
        // Directory header (reserved, type, count), then the entry: width, height,
        // colours, reserved, hot spot x, hot spot y.
        const QByteArray cursor = QByteArray::fromHex(
            "000002000100"
            "20200200"
            "0700"
            "0300");
        QTest::newRow("cursor") << cursor << QPoint(7, 3);
        // The same bytes with only the byte at index 2 changed form the icon row, which must yield
        // no hot spot.
        QByteArray icon = cursor;
        icon[2] = 1;
        QTest::newRow("icon has none") << icon << QPoint(-1, -1);
        // The file is cut to its first 12 bytes, fewer than the full table, and must yield no hot
        // spot.
        QTest::newRow("cut short") << cursor.left(12) << QPoint(-1, -1);
    }
    void cursorHotSpotComesFromTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, hotSpot);
        // value_or turns an empty result into (-1, -1), so that rows can express "none".
        QCOMPARE(qt::cursorHotSpot(file).value_or(QPoint(-1, -1)), hotSpot);
    }

    void gameFaceIsIpaGothic() {
        qt::installFontSubstitutes();
        const QFontInfo info(qt::controlFont(driver->form().Label1[0], 96));
        // QFontInfo reports the family actually matched, so this checks the substitute installed
        // just above, not the requested name.
        QCOMPARE(info.family(), "IPAGothic");
    }

    // Every name fits inside a tile's border at 11 pt bold, at both resolutions.
    void everyBookNameFitsItsTile_data() {
        QTest::addColumn<double>("dpi");
        QTest::newRow("96 dpi") << 96.0;
        QTest::newRow("120 dpi") << 120.0;
    }
    void everyBookNameFitsItsTile() {
        QFETCH(double, dpi);
        qt::installFontSubstitutes();
        game::Control tile;
        tile.FontSize = 11;
        tile.FontBold = true;
        const QFont font = qt::controlFont(tile, dpi);
        const QFontMetrics metrics(font);
        // Tile size in twips is turned into pixels at the given dpi, minus 2 for the one-pixel
        // border on each side. At 96 dpi this gives 97 − 2 = 95 by 33 − 2 = 31. At 120 dpi it
        // gives 121 − 2 = 119 by 41 − 2 = 39.
        const int innerWidth = qRound(1452 * dpi / 1440) - 2;
        const int innerHeight = qRound(492 * dpi / 1440) - 2;
        for (int book = 1; book <= game::BookCatalogue::bookCount; ++book) {
            const QString name = QString::fromUtf8(game::BookCatalogue::name(book).data(),
                                                   game::BookCatalogue::name(book).size());
            const QStringList lines = qt::wrapCaption(name, font, innerWidth);
            // Wrapping may only split a name: joined back, the lines must give the name with
            // nothing dropped or added.
            QVERIFY2(lines.join(QString()) == name, qPrintable(name));
            // Each line is counted as one font pixel size high. With a 15 px font, two lines need
            // 30 of the 31 inner rows at 96 dpi.
            QVERIFY2(lines.size() * font.pixelSize() <= innerHeight, qPrintable(name));
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= innerWidth, qPrintable(name));
        }
    }

    void sevenCharacterNamesShowWholeOnTwoLines() {
        auto& d = *driver;
        // The lambda sets tile 0's caption, redraws, and copies the 95 × 31 area just inside the
        // border, starting at (1, 1).
        auto drawn = [&](const char* name) {
            d.form().Label1[0].Caption = name;
            d.window().redraw();
            return d.shot().copy(QRect(d.pointIn(nameTile(0), {1, 1}), QSize(95, 31)));
        };
        const QImage oneLine = drawn("創世記");
        const QImage twoLines = drawn("サムエル記第一");
        // From the first row with ink to the last: the second line adds its own height.
        auto inkHeight = [](const QImage& image) {
            // Any pixel with grey below 100 counts as ink. If the image has no ink, first and last
            // stay −1 and the height comes out as 1.
            int first = -1, last = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 100) continue;
                    if (first < 0) first = y;
                    last = y;
                }
            }
            return last - first + 1;
        };
        // One line of 15 px never covers more than 15 rows.
        QVERIFY(inkHeight(oneLine) <= 15);
        QVERIFY(inkHeight(twoLines) > 15);
        // No ink touches the top or bottom edge inside the border: nothing is cut off.
        for (int x = 0; x < 95; ++x) {
            // Rows 0 and 30 are the first and last rows of the 31-row copy.
            QVERIFY(qGray(twoLines.pixel(x, 0)) >= 100);
            QVERIFY(qGray(twoLines.pixel(x, 30)) >= 100);
        }
    }

    void captionsWrapAndBreak_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        // At 10 px, full-width characters are 10 px wide and half-width ones 5 px; the
        // width is 50 px.
        QTest::newRow("between any Japanese characters")
            << "あいうえおかき" << QStringList{"あいうえお", "かき"};
        // 。 may not begin a line, so お moves down with it: "あいうえ" and then "お。か".
        QTest::newRow("no line starts with a full stop")
            << "あいうえお。か" << QStringList{"あいうえ", "お。か"};
        // Each CR LF ends a line, and the empty line between two CR LF pairs is kept.
        QTest::newRow("CR LF breaks") << "ab\r\ncd\r\n\r\nef" << QStringList{"ab", "cd", "", "ef"};
        // "hello world" would be 55 px, over the 50 px width, so the text breaks at each space,
        // and the breaking space is kept in neither line.
        QTest::newRow("Latin at spaces")
            << "hello world again" << QStringList{"hello", "world", "again"};
        // 12 half-width letters need 60 px, so ten letters (50 px) fit and the word is split.
        QTest::newRow("long Latin word") << "abcdefghijkl" << QStringList{"abcdefghij", "kl"};
        // Two half-width spaces and four full-width characters make exactly 50 px, so the caption
        // stays on one line with its leading spaces.
        QTest::newRow("indent kept") << "  ヌベリカ" << QStringList{"  ヌベリカ"};
    }
    void captionsWrapAndBreak() {
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        qt::installFontSubstitutes();
        // This font name only resolves through the substitutes installed above.
        QFont font(QStringLiteral("ＭＳ ゴシック"));
        font.setPixelSize(10);
        QCOMPARE(qt::wrapCaption(caption, font, 50), lines);
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
