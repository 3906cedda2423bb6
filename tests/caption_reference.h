// The caption layout as the window first did it, kept as the reference the faster layout
// must match line for line and point for point: every prefix of a line measured as a
// string of its own.
#pragma once

#include "qt/caption_text.h"

namespace caption_reference {

QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);
qt::CaptionLayout layoutCaption(const QString& caption, const QFont& font, const QRect& box,
                                Qt::Alignment alignment);

}  // namespace caption_reference
