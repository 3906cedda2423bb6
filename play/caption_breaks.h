// Where a caption breaks into lines, the same in every window: a front end hands the
// caption, the width of its label and a way to measure one unit of text in the label's
// font; it gets back which bytes go on each line and how wide each line is, and then only
// places and draws them.
//
// The rule, in order:
// - CR LF, and a CR or an LF alone, each end a paragraph; a paragraph with no text is
//   still a line (an empty one), but an empty caption has no lines at all.
// - A paragraph is cut into units, each measured on its own (see below).
// - A line may break between two units where the first is a space (U+0020), or where
//   either is wide (its first code point at or above U+2E80: kana, ideographs, full-width
//   forms, anything beyond the first plane) - but never before a character that must not
//   begin a line (、。）」ー small kana, ,.:;!? ...) nor after one that must not end a
//   line (（「『【〔( ...). Latin words thus stay whole.
// - A line takes units while the sum of their advances, rounded once as a whole, fits the
//   width, and then ends at its last allowed break. Where it has none, it ends before the
//   unit that overflows, and a first unit wider than the whole line stands alone on its
//   line: every line holds at least one unit.
// - A line that was broken does not end with the spaces it was broken at, nor does the
//   next one start with them; spaces at the ends of a paragraph stay.
//
// Units. A unit is one code point with whatever the caption attaches to it, after
// Unicode's grapheme clusters as far as the game's texts and any Japanese or Latin text
// need:
// - combining marks of the general blocks (U+0300-036F, U+1AB0-1AFF, U+1DC0-1DFF,
//   U+20D0-20FF, U+FE20-FE2F), of Cyrillic (U+0483-0489), the kana voicing marks
//   (U+3099-309A), the half-width ones (U+FF9E-FF9F) and the ideographic tone marks
//   (U+302A-302F);
// - variation selectors (U+FE00-FE0F and the ideographic ones, U+E0100-E01EF), emoji
//   modifiers (U+1F3FB-1F3FF), tag characters (U+E0020-E007F), ZWNJ and ZWJ;
// - after a ZWJ, a pictograph that continues an emoji sequence; a pair of regional
//   indicators (a flag).
// A control character (a C0 or C1 control, a soft hyphen, a zero-width space, a bidi or
// other format control) is a unit of its own and takes no marks. Not covered: the marks
// of other scripts (Hebrew, Arabic, Indic and so on), prepended marks and Hangul jamo
// sequences; each of their characters is a unit of its own. Between two narrow units
// the rule allows no break anyway, so such a mark leaves its base only inside a word
// wider than the whole line. Bytes that are no UTF-8 are each a unit of their own, taken
// as a wide U+FFFD.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace play {

// One line of a caption: the bytes [begin, end) of the caption (UTF-8, always whole
// units) and the line's width in whole pixels.
struct CaptionLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;

    std::string_view textOf(std::string_view caption) const {
        return caption.substr(begin, end - begin);
    }
    friend bool operator==(const CaptionLine&, const CaptionLine&) = default;
};

// The advance of one unit in the label's font, in pixels with their fractions (a
// half-width character of a 15-pixel font is 7.5 wide), finite and not negative. The unit
// comes as its UTF-8 bytes, a view into the caption: one code point mostly, a few where
// marks or selectors attach (see above). It is asked for every unit of the caption, in
// order, on every call: a front end keeps what it measured, per font, and answers from
// that. A Qt window hands QFontMetricsF::horizontalAdvance of the unit, a Windows one
// GetTextExtentPoint32W of the unit in UTF-16 (or its ABC widths summed).
using UnitAdvance = std::function<double(std::string_view unit)>;

// The caption's lines within `width` pixels, in order. A line's width is the sum of its
// units' advances rounded to the nearest pixel, halves away from zero.
std::vector<CaptionLine> breakCaption(std::string_view caption, int width,
                                      const UnitAdvance& advance);

}  // namespace play
