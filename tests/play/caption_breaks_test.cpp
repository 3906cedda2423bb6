// Caption line breaks on their own, as a 15-pixel font would measure: a half-width unit
// 7.5 pixels wide, a wide one 15.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/caption_breaks.h"

namespace {

using Lines = std::vector<std::pair<std::string, int>>;

double advance(std::string_view unit) {
    // Every wide character's UTF-8 begins at or above 0xE2 (U+2000), every narrow one
    // the game shows below it; enough for these captions.
    return static_cast<unsigned char>(unit.front()) >= 0xE2 ? 15.0 : 7.5;
}

Lines broken(std::string_view caption, int width) {
    Lines lines;
    for (const play::CaptionLine& line : play::breakCaption(caption, width, advance))
        lines.emplace_back(line.textOf(caption), line.width);
    return lines;
}

TEST(CaptionBreaksTest, LinesAndWidthsFollowTheRule) {
    struct Case {
        const char* what;
        std::string caption;
        int width;
        Lines lines;
    };
    const std::vector<Case> table = {
        {"empty caption", "", 100, {}},
        {"fits", "あいう", 100, {{"あいう", 45}}},
        {"between wide characters", "あいうえお", 30, {{"あい", 30}, {"うえ", 30}, {"お", 15}}},
        {"no line starts with 。", "あい。う", 30, {{"あ", 15}, {"い。", 30}, {"う", 15}}},
        {"none ends with 「 or starts with 」",
         "あ「い」う",
         45,
         {{"あ", 15}, {"「い」", 45}, {"う", 15}}},
        {"small kana and the long mark stay with what precedes them",
         "カッパーズ",
         30,
         {{"カッ", 30}, {"パー", 30}, {"ズ", 15}}},
        {"a word wider than the line is cut", "abcdefgh", 30, {{"abcd", 30}, {"efgh", 30}}},
        {"a space the line breaks at is dropped from its width",
         "hello world",
         50,
         {{"hello", 38}, {"world", 38}}},
        {"nor does the next line start with it",
         "hello  world",
         40,
         {{"hello", 38}, {"world", 38}}},
        {"Latin after Japanese breaks at the wide side",
         "ヌベリカ and",
         45,
         {{"ヌベリ", 45}, {"カ and", 45}}},
        {"a wide character ends a line before a Latin word",
         "xyあabc",
         45,
         {{"xyあ", 30}, {"abc", 23}}},
        {"and starts one after it", "abあ。", 30, {{"ab", 15}, {"あ。", 30}}},
        {"spaces at a paragraph's ends stay", "  ab  ", 100, {{"  ab  ", 45}}},
        {"a width is rounded once, as a whole", "abc", 23, {{"abc", 23}}},
        {"and halves round up", "abc", 22, {{"ab", 15}, {"c", 8}}},
        {"CR LF, CR and LF each end a paragraph",
         "ab\r\ncd\r\rxy\n\r\nef",
         100,
         {{"ab", 15}, {"cd", 15}, {"", 0}, {"xy", 15}, {"", 0}, {"ef", 15}}},
        {"LF CR is two breaks", "a\n\rb", 100, {{"a", 8}, {"", 0}, {"b", 8}}},
        {"a break at the end leaves an empty line", "あ\r\n", 100, {{"あ", 15}, {"", 0}}},
        {"beyond the first plane", "𠮷野家の𠮷", 30, {{"𠮷野", 30}, {"家の", 30}, {"𠮷", 15}}},
        {"a combining mark stays with its base",
         "e\u0301e\u0301",
         0,
         {{"e\u0301", 8}, {"e\u0301", 8}}},
        {"and a voicing mark with its kana", "か\u3099き", 15, {{"か\u3099", 15}, {"き", 15}}},
        {"narrower than one character: one unit a line", "aあ", 5, {{"a", 8}, {"あ", 15}}},
    };
    for (const Case& c : table)
        EXPECT_EQ(broken(c.caption, c.width), c.lines) << c.what;
}

// The front end measures what it is handed; each unit comes whole, once, in order.
TEST(CaptionBreaksTest, EachUnitIsMeasuredWhole) {
    const std::vector<std::string> units = {
        "か\u3099",         // a kana with a combining voicing mark
        "ｶﾞ",               // the half-width voicing mark
        "葛\U000E0100",     // an ideographic variation selector
        "e\u0301\u0302",    // two combining accents
        "👨\u200D👩\u200D👧",  // an emoji ZWJ sequence
        "🇯🇵",               // regional indicators pair up
        "🇺🇸",               // one flag after another
        "👍🏽",         // an emoji modifier
        "\u200B",           // a zero-width space takes no marks
        "\u0301",           // so the mark after it stands alone
        "\t",               // as does a control
        " \u0301",          // a space takes one
        "x",
    };
    std::string caption;
    for (const std::string& unit : units)
        caption += unit;
    std::vector<std::string> measured;
    play::breakCaption(caption, 1000, [&measured](std::string_view unit) {
        measured.emplace_back(unit);
        return 1.0;
    });
    EXPECT_EQ(measured, units);
}

// Bytes that are no UTF-8 (a stray continuation, an overlong form, a sequence cut off
// by the caption's end) are each a unit, so no line starts or ends inside a character,
// and none reads beyond the caption: here the bytes after it would finish its last
// character.
TEST(CaptionBreaksTest, MalformedBytesAreUnitsOfTheirOwn) {
    const std::string_view bytes = "a\x80\xC0\xAF\xE3\x81\x82";
    const std::string_view caption = bytes.substr(0, bytes.size() - 1);
    EXPECT_EQ(broken(caption, 0),
              (Lines{{"a", 8}, {"\x80", 8}, {"\xC0", 8}, {"\xAF", 8}, {"\xE3", 15}, {"\x81", 8}}));
}

}  // namespace
