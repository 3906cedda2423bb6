/*
 * Makes each control's font: the game's face at a pixel size from the control's point size and the
 * screen's dpi, with IPAGothic put in for that face.
 */
#include "ui/fonts.h"

#include <QString>
#include <cmath>

namespace ui {

namespace {

const QString GameFace = QStringLiteral("ＭＳ ゴシック");
const QString Substitute = QStringLiteral("IPAGothic");
constexpr double PointsPerInch = 72;

}  // namespace

void installFontSubstitutes() {
    QFont::insertSubstitution(GameFace, Substitute);
    QFont::insertSubstitution(QStringLiteral("MS Gothic"), Substitute);
}

QFont controlFont(const game::Control& control, double dpi) {
    QFont font(GameFace);
    // 9 points at 96 dpi give 9 × 96 / 72 = 12 pixels; the size is never below 1.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(control.FontSize * dpi / PointsPerInch))));
    font.setBold(control.FontBold);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

}  // namespace ui
