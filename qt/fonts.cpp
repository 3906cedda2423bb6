#include "qt/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cmath>

namespace qt {

namespace {

const QString GameFace = QStringLiteral("ＭＳ ゴシック");
const QString Substitute = QStringLiteral("IPAGothic");
constexpr double PointsPerInch = 72;

// Asking for a face the system lacks sends every font request through fontconfig's
// fallback search, which at start-up costs more than drawing the whole board; so the
// substitute is named directly where the game's face is missing. The face is looked up
// among the installed families as they are named: asking whether the face exists under
// any alias costs fontconfig's whole substitution, and where an alias leads anywhere, it
// leads to the substitute.
const QString& installedFace() {
    static const QString face =
        QFontDatabase::families().contains(GameFace) ? GameFace : Substitute;
    return face;
}

}  // namespace

void installFontSubstitutes() {
    QFont::insertSubstitution(GameFace, Substitute);
    QFont::insertSubstitution(QStringLiteral("MS Gothic"), Substitute);
}

QFont controlFont(double points, bool bold, double dpi) {
    QFont font(installedFace());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / PointsPerInch))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

bool DrawnLook::take(const play::ControlView& next, double dpi) {
    if (taken && look.looksSameAs(next)) return false;
    if (!taken || next.caption != look.caption) caption = QString::fromStdString(next.caption);
    if (!taken || next.fontSize != look.fontSize || next.bold != look.bold)
        font = controlFont(next.fontSize, next.bold, dpi);
    look = next;
    taken = true;
    return true;
}

}  // namespace qt
