// Reads the screen of a real X display for the scripts that play the game under Xvfb.
//
//   screen_probe QUERY...
//   screen_probe --image FILE QUERY...
//
// Grabs the whole root window once (or reads a screenshot taken otherwise, such as a
// Wayland compositor's) and answers each query on a line of its own:
//   pixel:X,Y         the colour at X,Y as rrggbb
//   dominant:X,Y,W,H  the commonest colour in the rectangle and its share in percent,
//                     as "rrggbb PERCENT"
//   hash:X,Y,W,H      a hash of the rectangle's pixels, to tell whether it changed
//   bbox:RRGGBB       the smallest rectangle holding every pixel of that colour, as
//                     "X,Y,W,H", or "none"
//   save:FILE         writes the whole screenshot to FILE (PNG), answering "saved"
// Coordinates are screen pixels. Exit status 2 for a malformed query or a rectangle that
// leaves the screen, 1 when the screen cannot be grabbed.
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

QString hex(QRgb colour) {
    return QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

std::optional<QList<int>> numbers(const QString& text, qsizetype count) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) return std::nullopt;
    QList<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        values.append(part.toInt(&ok));
        if (!ok) return std::nullopt;
    }
    return values;
}

std::optional<QRect> rectangle(const QString& text, const QImage& screen) {
    const auto values = numbers(text, 4);
    if (!values) return std::nullopt;
    const QRect r((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
    if (r.isEmpty() || !screen.rect().contains(r)) return std::nullopt;
    return r;
}

QString dominant(const QImage& screen, const QRect& r) {
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[screen.pixel(x, y) & 0xFFFFFF];
    }
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    const int area = r.width() * r.height();
    return QStringLiteral("%1 %2").arg(hex(best)).arg(bestCount * 100 / area);
}

QString hash(const QImage& screen, const QRect& r) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y) & 0xFFFFFF;
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(&pixel), sizeof pixel));
        }
    }
    return QString::fromLatin1(digest.result().toHex());
}

QString boundingBox(const QImage& screen, QRgb colour) {
    QRect box;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == colour) box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty()) return QStringLiteral("none");
    return QStringLiteral("%1,%2,%3,%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

std::optional<QString> answer(const QString& query, const QImage& screen) {
    const qsizetype colon = query.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    const QString kind = query.left(colon);
    const QString rest = query.mid(colon + 1);
    if (kind == QLatin1String("pixel")) {
        const auto at = numbers(rest, 2);
        if (!at || !screen.rect().contains((*at)[0], (*at)[1])) return std::nullopt;
        return hex(screen.pixel((*at)[0], (*at)[1]));
    }
    if (kind == QLatin1String("bbox")) {
        bool ok = false;
        const uint colour = rest.toUInt(&ok, 16);
        if (!ok || rest.size() != 6) return std::nullopt;
        return boundingBox(screen, colour);
    }
    if (kind == QLatin1String("save")) {
        if (rest.isEmpty() || !screen.save(rest, "PNG")) return std::nullopt;
        return QStringLiteral("saved");
    }
    const auto r = rectangle(rest, screen);
    if (!r) return std::nullopt;
    if (kind == QLatin1String("dominant")) return dominant(screen, *r);
    if (kind == QLatin1String("hash")) return hash(screen, *r);
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool fromFile = argc > 2 && qstrcmp(argv[1], "--image") == 0;
    // Grabbing, only a real display will do: the point is to see what the X server shows.
    qputenv("QT_QPA_PLATFORM", fromFile ? "offscreen" : "xcb");
    QGuiApplication application(argc, argv);
    QImage image;
    if (fromFile) {
        image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "screen_probe: cannot read %s\n", argv[2]);
            return 1;
        }
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) {
            std::fprintf(stderr, "screen_probe: no screen\n");
            return 1;
        }
        image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "screen_probe: cannot grab the screen\n");
            return 1;
        }
    }
    const QStringList queries = QCoreApplication::arguments().mid(fromFile ? 3 : 1);
    for (const QString& query : queries) {
        const auto line = answer(query, image);
        if (!line) {
            std::fprintf(stderr, "screen_probe: bad query or outside the screen: %s\n",
                         qPrintable(query));
            return 2;
        }
        std::printf("%s\n", qPrintable(*line));
    }
    return 0;
}
