#include "win/fonts.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "play/caption_breaks.h"
#include "win/text.h"

namespace win {

namespace {

constexpr double PointsPerInch = 72;
// Large enough that the design's advances come out in whole pixels: the faces the game
// asks for have 1024 or 2048 units to the em, and full-width characters a whole em.
constexpr int ReferenceEm = 2048;
constexpr WORD MissingGlyph = 0xFFFF;

// A table of the font selected into `dc`, as the font file holds it; empty where it has
// none.
std::vector<unsigned char> fontTable(HDC dc, const char (&tag)[5]) {
    const DWORD name = static_cast<DWORD>(static_cast<unsigned char>(tag[0])) |
                       static_cast<DWORD>(static_cast<unsigned char>(tag[1])) << 8 |
                       static_cast<DWORD>(static_cast<unsigned char>(tag[2])) << 16 |
                       static_cast<DWORD>(static_cast<unsigned char>(tag[3])) << 24;
    const DWORD size = GetFontData(dc, name, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) return {};
    std::vector<unsigned char> table(size);
    if (GetFontData(dc, name, 0, table.data(), size) != size) return {};
    return table;
}

unsigned bigEndian16(const std::vector<unsigned char>& data, std::size_t at) {
    return at + 1 < data.size() ? (unsigned{data[at]} << 8) | data[at + 1] : 0;
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool hasJapaneseFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

HFONT makeFont(const std::wstring& face, int pixelSize, bool bold) {
    LOGFONTW font{};
    // Negative: the height of the characters themselves, as a font's size in points is.
    font.lfHeight = -pixelSize;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

}  // namespace

std::wstring chooseFace(HDC dc) {
    for (const wchar_t* face : FaceChoices) {
        if (hasJapaneseFace(dc, face)) return face;
    }
    return FaceChoices[0];
}

std::wstring obtainedFace(HDC dc, HFONT font) {
    HGDIOBJ before = SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, before);
    return {name, static_cast<std::size_t>(std::max(0, length - 1))};
}

int pixelSizeOf(double points, UINT dpi) {
    return std::max(1, static_cast<int>(std::lround(points * dpi / PointsPerInch)));
}

Fonts::~Fonts() {
    clear();
}

void Fonts::clear() {
    for (const Entry& entry : made_)
        DeleteObject(entry.font);
    made_.clear();
    if (reference_) DeleteObject(reference_);
    reference_ = nullptr;
    for (int weight = 0; weight < 2; ++weight) {
        tables_[weight] = {};
        designAdvances_[weight].clear();
    }
}

void Fonts::set(std::wstring face, UINT dpi) {
    if (face == face_ && dpi == dpi_) return;
    clear();
    face_ = std::move(face);
    dpi_ = dpi;
}

HFONT Fonts::get(double points, bool bold) {
    for (const Entry& entry : made_) {
        if (entry.points == points && entry.bold == bold) return entry.font;
    }
    made_.push_back({points, bold, makeFont(face_, pixelSizeOf(points, dpi_), bold)});
    return made_.back().font;
}

int Fonts::ascent(HDC dc, HFONT font) {
    for (Entry& entry : made_) {
        if (entry.font != font) continue;
        if (entry.ascent < 0) {
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            entry.ascent = metrics.tmAscent - metrics.tmInternalLeading;
        }
        return entry.ascent;
    }
    return 0;
}

double Fonts::advance(HDC dc, std::string_view unit, int pixelSize, bool bold) {
    auto& known = designAdvances_[bold ? 1 : 0];
    auto found = known.find(unit);
    if (found == known.end())
        found = known.emplace(unit, designAdvance(dc, widen(unit), bold)).first;
    return found->second * pixelSize;
}

// A unit's advance in ems, the sum of its characters' as the font's own metrics give them
// (its tables 'head', 'hhea' and 'hmtx'): no glyph needs loading for it.
double Fonts::designAdvance(HDC dc, const std::wstring& unit, bool bold) {
    DesignTable& table = tables_[bold ? 1 : 0];
    if (!table.read) {
        table.read = true;
        const std::vector<unsigned char> head = fontTable(dc, "head");
        const std::vector<unsigned char> hhea = fontTable(dc, "hhea");
        const std::vector<unsigned char> hmtx = fontTable(dc, "hmtx");
        const unsigned count = bigEndian16(hhea, 34);
        table.unitsPerEm = bigEndian16(head, 18);
        if (table.unitsPerEm > 0 && count > 0 && hmtx.size() >= 4 * std::size_t{count}) {
            table.advances.resize(count);
            for (unsigned i = 0; i < count; ++i)
                table.advances[i] =
                    static_cast<std::uint16_t>(bigEndian16(hmtx, 4 * std::size_t{i}));
        }
    }
    const bool surrogates =
        std::any_of(unit.begin(), unit.end(), [](wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    if (table.advances.empty() || surrogates) return measuredAdvance(dc, unit);
    std::vector<WORD> glyphs(unit.size());
    if (GetGlyphIndicesW(dc, unit.c_str(), static_cast<int>(unit.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return measuredAdvance(dc, unit);
    double units = 0;
    for (const WORD glyph : glyphs) {
        // Where the face lacks a character, Windows draws it from another: measured so.
        if (glyph == MissingGlyph) return measuredAdvance(dc, unit);
        // Glyphs past the table's end share its last advance.
        units += table.advances[std::min<std::size_t>(glyph, table.advances.size() - 1)];
    }
    return units / table.unitsPerEm;
}

double Fonts::measuredAdvance(HDC dc, const std::wstring& unit) {
    if (!reference_) reference_ = makeFont(face_, ReferenceEm, false);
    HGDIOBJ before = SelectObject(dc, reference_);
    SIZE size{};
    GetTextExtentPoint32W(dc, unit.c_str(), static_cast<int>(unit.size()), &size);
    SelectObject(dc, before);
    return static_cast<double>(size.cx) / ReferenceEm;
}

std::vector<CaptionLine> captionLines(HDC dc, Fonts& fonts, std::string_view caption, int width,
                                      int pixelSize, bool bold) {
    // The rule measures every unit in order: each one's place in the caption and advance,
    // kept to draw the characters where the rule placed them.
    struct Unit {
        std::size_t offset;
        double advance;
    };
    std::vector<Unit> units;
    const std::vector<play::CaptionLine> breaks =
        play::breakCaption(caption, width, [&](std::string_view unit) {
            const double advance = fonts.advance(dc, unit, pixelSize, bold);
            units.push_back({static_cast<std::size_t>(unit.data() - caption.data()), advance});
            return advance;
        });
    std::vector<CaptionLine> lines;
    lines.reserve(breaks.size());
    std::size_t next = 0;
    for (const play::CaptionLine& range : breaks) {
        CaptionLine line;
        line.width = range.width;
        while (next < units.size() && units[next].offset < range.begin)
            ++next;
        double x = 0;
        int placed = 0;
        for (; next < units.size() && units[next].offset < range.end; ++next) {
            const std::size_t end =
                next + 1 < units.size() ? units[next + 1].offset : caption.size();
            const std::wstring text = widen(
                caption.substr(units[next].offset, std::min(end, range.end) - units[next].offset));
            x += units[next].advance;
            const int at = static_cast<int>(std::lround(x));
            // The whole unit's advance goes with its first UTF-16 unit.
            line.advances.push_back(at - placed);
            line.advances.resize(line.advances.size() + text.size() - 1, 0);
            line.text += text;
            placed = at;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace win
