#include "qt/dib_image.h"

#include <optional>

namespace qt {

namespace {

constexpr qsizetype IconDirSize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr qsizetype InfoHeaderSize = 40;
constexpr qsizetype FileHeaderSize = 14;

// Reads little-endian fields at offsets checked against the data's size.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    bool has(qsizetype offset, qsizetype size) const {
        return offset >= 0 && size >= 0 && offset <= data_.size() - size;
    }
    // Byte by byte: the compiler cannot tell that `has` was asked first, and a wider load
    // from the data pointer makes it warn of reading past an empty array's one byte.
    quint8 u8(qsizetype at) const { return static_cast<quint8>(data_[at]); }
    quint16 u16(qsizetype at) const { return static_cast<quint16>(u8(at) | u8(at + 1) << 8); }
    quint32 u32(qsizetype at) const { return u16(at) | static_cast<quint32>(u16(at + 2)) << 16; }
    qint32 i32(qsizetype at) const { return static_cast<qint32>(u32(at)); }

private:
    const QByteArray& data_;
};

qsizetype rowBytes(int width, int bitsPerPixel) {
    return ((static_cast<qsizetype>(width) * bitsPerPixel + 31) / 32) * 4;
}

// The index or packed value of pixel x in a row of the given depth.
quint32 sample(const Reader& in, qsizetype row, qsizetype x, int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return (in.u8(row + x / 8) >> (7 - x % 8)) & 1;
        case 4:
            return (in.u8(row + x / 2) >> (x % 2 ? 0 : 4)) & 0xF;
        case 8:
            return in.u8(row + x);
        case 24:
            return in.u8(row + 3 * x) | in.u8(row + 3 * x + 1) << 8 | in.u8(row + 3 * x + 2) << 16;
        default:
            return in.u32(row + 4 * x);
    }
}

// A bitmap given by its info header at `at`. With `masked`, the height counts the colour
// rows and then as many rows of the 1-bit transparency mask, as icons store them.
std::optional<QImage> decodeDib(const Reader& in, qsizetype at, std::optional<qsizetype> pixelsAt,
                                bool masked) {
    if (!in.has(at, InfoHeaderSize) || in.u32(at) < InfoHeaderSize) return std::nullopt;
    const qint32 width = in.i32(at + 4);
    qint32 height = in.i32(at + 8);
    const int bits = in.u16(at + 14);
    const quint32 compression = in.u32(at + 16);
    const bool bitfields = compression == 3 && bits == 32;
    if ((compression != 0 && !bitfields) || width <= 0 || width > 1024) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    const bool topDown = height < 0 && !masked;
    if (topDown) height = -height;
    if (masked) height /= 2;
    if (height <= 0 || height > 1024) return std::nullopt;

    const qsizetype paletteAt = at + in.u32(at);
    std::vector<QRgb> palette;
    if (bits <= 8) {
        const quint32 used = in.u32(at + 32);
        const quint32 entries = used && used < (1u << bits) ? used : 1u << bits;
        if (!in.has(paletteAt, 4 * static_cast<qsizetype>(entries))) return std::nullopt;
        for (quint32 i = 0; i < entries; ++i) {
            const qsizetype e = paletteAt + 4 * static_cast<qsizetype>(i);
            palette.push_back(qRgb(in.u8(e + 2), in.u8(e + 1), in.u8(e)));
        }
    }
    const qsizetype colourAt =
        pixelsAt.value_or(paletteAt + 4 * static_cast<qsizetype>(palette.size()));
    const qsizetype colourRow = rowBytes(width, bits);
    const qsizetype maskAt = colourAt + colourRow * height;
    const qsizetype maskRow = rowBytes(width, 1);
    if (!in.has(colourAt, colourRow * height) || (masked && !in.has(maskAt, maskRow * height)))
        return std::nullopt;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;  // bitmaps run bottom-up
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 value = sample(in, colourAt + stored * colourRow, x, bits);
            QRgb colour = bits <= 8 ? palette[std::min<std::size_t>(value, palette.size() - 1)]
                                    : qRgb(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
            if (bits == 32 && masked)
                colour = qRgba(qRed(colour), qGreen(colour), qBlue(colour),
                               static_cast<int>(value >> 24));
            if (masked && sample(in, maskAt + stored * maskRow, x, 1)) colour = 0;
            line[x] = colour;
        }
    }
    return image;
}

}  // namespace

namespace {

constexpr quint16 IconType = 1;
constexpr quint16 CursorType = 2;

// The type of an icon or cursor file and how many pictures its directory lists.
struct IconDirectory {
    quint16 type;
    quint16 count;
};

std::optional<IconDirectory> iconDirectory(const Reader& in) {
    if (!in.has(0, IconDirSize) || in.u16(0) != 0) return std::nullopt;
    const quint16 type = in.u16(2);
    if (type != IconType && type != CursorType) return std::nullopt;
    return IconDirectory{type, in.u16(4)};
}

qsizetype entryAt(int picture) {
    return IconDirSize + picture * IconEntrySize;
}

// A cursor file keeps each picture's hot spot where an icon file keeps its colour planes
// and depth.
std::optional<QPoint> entryHotSpot(const Reader& in, int picture) {
    const qsizetype entry = entryAt(picture);
    if (!in.has(entry + 4, 4)) return std::nullopt;
    return QPoint(in.u16(entry + 4), in.u16(entry + 6));
}

}  // namespace

std::vector<IconImage> decodeIconFile(const QByteArray& file) {
    const Reader in(file);
    const std::optional<IconDirectory> directory = iconDirectory(in);
    if (!directory) return {};
    std::vector<IconImage> images;
    for (int i = 0; i < directory->count; ++i) {
        if (!in.has(entryAt(i), IconEntrySize)) return {};
        const auto image = decodeDib(in, in.u32(entryAt(i) + 12), std::nullopt, true);
        if (!image) return {};
        const QPoint hotSpot =
            directory->type == CursorType ? entryHotSpot(in, i).value_or(QPoint()) : QPoint();
        images.push_back({*image, hotSpot});
    }
    return images;
}

std::optional<QPoint> cursorHotSpot(const QByteArray& file) {
    const Reader in(file);
    const std::optional<IconDirectory> directory = iconDirectory(in);
    if (!directory || directory->type != CursorType || directory->count == 0) return std::nullopt;
    return entryHotSpot(in, 0);
}

QImage decodeBitmapFile(const QByteArray& file) {
    const Reader in(file);
    if (!in.has(0, FileHeaderSize) || file.left(2) != "BM") return {};
    return decodeDib(in, FileHeaderSize, in.u32(10), false).value_or(QImage());
}

}  // namespace qt
