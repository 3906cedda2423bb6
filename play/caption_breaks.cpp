#include "play/caption_breaks.h"

#include <cmath>
#include <span>

namespace play {

namespace {

// Characters that must not begin a line, and those that must not end one.
constexpr std::u32string_view NoLineStart =
    U"、。，．・：；？！ー…）」』】〕ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;!?)";
constexpr std::u32string_view NoLineEnd = U"（「『【〔(";

constexpr char32_t FirstWide = 0x2E80;
constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t ZeroWidthJoiner = 0x200D;

struct Range {
    char32_t first, last;
};

// Each table is sorted, so a look-up stops at the first range beyond the code point.
bool within(char32_t c, std::span<const Range> ranges) {
    for (const Range& range : ranges) {
        if (c < range.first) return false;
        if (c <= range.last) return true;
    }
    return false;
}

// What attaches to the code point before it: combining marks, selectors, joiners.
constexpr Range Marks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200D},
    {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},
    {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// Controls and format characters, which stand alone.
constexpr Range Controls[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x061C, 0x061C},
    {0x180E, 0x180E},   {0x200B, 0x200B},   {0x200E, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF0, 0xFFFB},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE001F}, {0xE0080, 0xE00FF}, {0xE01F0, 0xE0FFF},
};

// Roughly the pictographs that emoji sequences join with a ZWJ.
constexpr Range Pictographs[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},
    {0x2122, 0x2122},   {0x2139, 0x2139},   {0x2194, 0x21AA},   {0x231A, 0x23FF},
    {0x24C2, 0x24C2},   {0x25AA, 0x25FE},   {0x2600, 0x27BF},   {0x2934, 0x2935},
    {0x2B05, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},
    {0x3299, 0x3299},   {0x1F000, 0x1F1E5}, {0x1F201, 0x1F3FA}, {0x1F400, 0x1FAFF},
    {0x1FC00, 0x1FFFD},
};

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

struct Decoded {
    char32_t code;
    std::size_t size;
};

// The code point at `at`. A byte that begins no well-formed sequence (a stray
// continuation, a cut-off sequence, an overlong form, a surrogate) is taken alone.
Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t size = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, code = lead & 0x1FU, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, code = lead & 0x0FU, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, code = lead & 0x07U, least = 0x10000;
    } else {
        return {Replacement, 1};
    }
    if (text.size() - at < size) return {Replacement, 1};
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0U) != 0x80U) return {Replacement, 1};
        code = code << 6U | (next & 0x3FU);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {Replacement, 1};
    return {code, size};
}

struct Unit {
    std::size_t begin, end;  // bytes of the paragraph
    char32_t first;          // its first code point
    bool alone;              // nothing attached to that code point
};

// The unit starting at `at`: its first code point and all that attaches to it.
Unit unitAt(std::string_view text, std::size_t at) {
    const Decoded first = decode(text, at);
    std::size_t end = at + first.size;
    if (!within(first.code, Controls)) {
        if (isRegionalIndicator(first.code) && end < text.size()) {
            const Decoded next = decode(text, end);
            if (isRegionalIndicator(next.code)) end += next.size;
        }
        const bool pictograph = within(first.code, Pictographs);
        bool joined = false;  // just after a ZWJ that follows a pictograph
        while (end < text.size()) {
            const Decoded next = decode(text, end);
            if (joined && within(next.code, Pictographs))
                joined = false;
            else if (within(next.code, Marks))
                joined = pictograph && next.code == ZeroWidthJoiner;
            else
                break;
            end += next.size;
        }
    }
    return {at, end, first.code, end == at + first.size};
}

bool isSpace(const Unit& unit) {
    return unit.alone && unit.first == U' ';
}

bool isWide(const Unit& unit) {
    return unit.first >= FirstWide;
}

bool canBreakBefore(const Unit& previous, const Unit& next) {
    if (next.alone && NoLineStart.find(next.first) != std::u32string_view::npos) return false;
    if (previous.alone && NoLineEnd.find(previous.first) != std::u32string_view::npos) return false;
    if (isSpace(previous)) return true;
    return isWide(previous) || isWide(next);
}

// Halves away from zero, as a Qt window rounds the advance of a string.
int roundedWidth(double width) {
    return static_cast<int>(width + std::copysign(0.5, width));
}

// One paragraph's units with where each starts: its width up to any point is a difference,
// so no line is measured unit by unit while it grows.
struct Run {
    std::vector<Unit> units;
    std::vector<double> x;  // x[i]: where unit i starts; x.back(): the paragraph's width

    int width(std::size_t from, std::size_t to) const { return roundedWidth(x[to] - x[from]); }
};

void measure(std::string_view paragraph, const UnitAdvance& advance, Run& run) {
    run.units.clear();
    run.x.assign(1, 0.0);
    for (std::size_t at = 0; at < paragraph.size(); at = run.units.back().end) {
        const Unit& unit = run.units.emplace_back(unitAt(paragraph, at));
        run.x.push_back(run.x.back() +
                        advance(paragraph.substr(unit.begin, unit.end - unit.begin)));
    }
}

// The end of the line starting at `start`: the last allowed break before the text
// overflows, or the overflowing unit itself where the line has no break.
std::size_t lineEnd(const Run& run, std::size_t start, int width) {
    std::size_t lastBreak = start;
    const std::size_t size = run.units.size();
    for (std::size_t end = start + 1; end <= size; ++end) {
        if (run.width(start, end) > width && end - 1 > start)
            return lastBreak > start ? lastBreak : end - 1;
        if (end < size && canBreakBefore(run.units[end - 1], run.units[end])) lastBreak = end;
    }
    return size;
}

void breakParagraph(const Run& run, std::size_t offset, int width,
                    std::vector<CaptionLine>& lines) {
    const std::size_t size = run.units.size();
    if (size == 0) {
        lines.push_back({offset, offset, 0});
        return;
    }
    std::size_t start = 0;
    while (start < size) {
        const std::size_t end = lineEnd(run, start, width);
        std::size_t kept = end;
        // A broken line does not end with the spaces it was broken at...
        while (end < size && kept > start && isSpace(run.units[kept - 1]))
            --kept;
        const std::size_t begin = offset + run.units[start].begin;
        lines.push_back({begin, kept > start ? offset + run.units[kept - 1].end : begin,
                         run.width(start, kept)});
        start = end;
        // ...nor does the next one start with them.
        while (start < size && isSpace(run.units[start]))
            ++start;
    }
}

}  // namespace

std::vector<CaptionLine> breakCaption(std::string_view caption, int width,
                                      const UnitAdvance& advance) {
    std::vector<CaptionLine> lines;
    if (caption.empty()) return lines;
    Run run;
    std::size_t start = 0;
    for (;;) {
        // CR LF, and a CR or LF alone, each end a paragraph.
        const std::size_t stop = caption.find_first_of("\r\n", start);
        const std::string_view paragraph = caption.substr(start, stop - start);
        measure(paragraph, advance, run);
        breakParagraph(run, start, width, lines);
        if (stop == std::string_view::npos) break;
        start = stop + (caption.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

}  // namespace play
