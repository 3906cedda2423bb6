// The desktop's event-sound settings as read from an XSettings property: the layout
// written by settings managers in either byte order, and data that another program
// got wrong.
#include <QtEndian>
#include <QtTest>

#include "qt/qt_platform.h"

namespace {

// Writes an XSettings property the way a settings manager does.
class XSettingsBlob {
public:
    // The 12-byte header: the byte-order byte and three pad bytes, the serial, then the entry
    // count at offset 8, which header() rewrites through count() after each entry.
    explicit XSettingsBlob(bool bigEndian = false) : bigEndian_(bigEndian) {
        data_.append(bigEndian ? '\1' : '\0');
        data_.append(3, '\0');
        card32(7);  // serial
        card32(0);  // entries, counted as they are added
    }
    // Type 0: the header, then the value as one CARD32.
    XSettingsBlob& integer(const QByteArray& name, quint32 value) {
        header(0, name);
        card32(value);
        return *this;
    }
    // Type 1: the header, a CARD32 length, then the bytes padded to a multiple of four.
    XSettingsBlob& string(const QByteArray& name, const QByteArray& value) {
        header(1, name);
        card32(static_cast<quint32>(value.size()));
        padded(value);
        return *this;
    }
    // Type 2: the header, then eight bytes of fixed content, so the parser must step over a colour
    // it does not read.
    XSettingsBlob& colour(const QByteArray& name) {
        header(2, name);
        data_.append("\x12\x34\x56\x78\x9a\xbc\xde\xf0", 8);
        return *this;
    }
    // Overwrites the entry count; called after the entries, it makes the count claim more entries
    // than were written.
    XSettingsBlob& count(quint32 entries) {
        put32(8, entries);
        return *this;
    }
    // Appends four zero bytes and fills them in the blob's byte order.
    XSettingsBlob& card32(quint32 value) {
        data_.append(4, '\0');
        put32(data_.size() - 4, value);
        return *this;
    }
    QByteArray bytes() const { return data_; }

private:
    // Each entry starts with a type byte, one unused byte, a 16-bit name length, the name padded
    // to four bytes, and the serial of its last change.
    void header(char type, const QByteArray& name) {
        data_.append(type);
        data_.append('\0');
        data_.append(2, '\0');
        // The pointer is taken only after the append, which may move the data.
        auto* length = reinterpret_cast<uchar*>(data_.data() + data_.size() - 2);
        if (bigEndian_)
            qToBigEndian<quint16>(static_cast<quint16>(name.size()), length);
        else
            qToLittleEndian<quint16>(static_cast<quint16>(name.size()), length);
        padded(name);
        card32(3);  // serial of the last change
        // Counting here keeps the header's count right for however many entries a test chains.
        count(++entries_);
    }
    // Pads to the next multiple of four: "ocean" (5 bytes) gets (4 - 1) % 4 = 3 zero bytes, "abcd"
    // gets (4 - 0) % 4 = 0.
    void padded(const QByteArray& bytes) {
        data_.append(bytes);
        data_.append((4 - bytes.size() % 4) % 4, '\0');
    }
    void put32(qsizetype at, quint32 value) {
        auto* p = reinterpret_cast<uchar*>(data_.data() + at);
        if (bigEndian_)
            qToBigEndian(value, p);
        else
            qToLittleEndian(value, p);
    }

    bool bigEndian_;
    quint32 entries_ = 0;
    QByteArray data_;
};

}  // namespace

class XSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEventSoundSettings_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QByteArray>("theme");

        // Empty data must give the defaults: sounds on and no theme.
        QTest::newRow("no property contents") << QByteArray() << true << QByteArray();
        QTest::newRow("no entries") << XSettingsBlob().bytes() << true << QByteArray();
        QTest::newRow("switched off")
            << XSettingsBlob().integer("Net/EnableEventSounds", 0).bytes() << false << QByteArray();
        QTest::newRow("switched on")
            << XSettingsBlob().integer("Net/EnableEventSounds", 1).bytes() << true << QByteArray();
        // The two wanted entries sit among others of every type, written most significant byte
        // first, so skipping and byte order are both exercised.
        QTest::newRow("among other settings, most significant byte first")
            << XSettingsBlob(true)
                   .colour("Gtk/Color")
                   .string("Net/ThemeName", "Adwaita")
                   .integer("Net/EnableInputFeedbackSounds", 0)
                   .string("Net/SoundThemeName", "ocean")
                   .integer("Net/EnableEventSounds", 0)
                   .integer("Xft/DPI", 98304)
                   .bytes()
            << false << QByteArray("ocean");
        // With no padding after the name, the next entry starts right after it.
        QTest::newRow("a theme name a multiple of four long")
            << XSettingsBlob()
                   .string("Net/SoundThemeName", "abcd")
                   .integer("Net/EnableEventSounds", 1)
                   .bytes()
            << true << QByteArray("abcd");
        // Names with path parts or an embedded NUL are dropped while the setting after them in the
        // same data is still read as off.
        for (const QByteArray& elsewhere : {QByteArray("../../tmp/x"), QByteArray("a/b"),
                                            QByteArray(".."), QByteArray("ocean\0x", 7)}) {
            QTest::addRow("theme name %s ignored", elsewhere.toPercentEncoding().constData())
                << XSettingsBlob()
                       .string("Net/SoundThemeName", elsewhere)
                       .integer("Net/EnableEventSounds", 0)
                       .bytes()
                << false << QByteArray();
        }
        // Longer names, other letter case and a shorter name must not match.
        QTest::newRow("names compared whole") << XSettingsBlob()
                                                     .integer("Net/EnableEventSoundsX", 0)
                                                     .integer("net/enableeventsounds", 0)
                                                     .string("Net/SoundTheme", "ocean")
                                                     .bytes()
                                              << true << QByteArray();

        // Malformed: nothing of it is believed, not even the entries before the fault.
        const QByteArray off = XSettingsBlob().integer("Net/EnableEventSounds", 0).bytes();
        // Dropping the last byte cuts the integer's value short.
        QTest::newRow("cut short") << off.chopped(1) << true << QByteArray();
        // Ten bytes end inside the entry count of the 12-byte header.
        QTest::newRow("cut inside the header") << off.first(10) << true << QByteArray();
        QTest::newRow("more entries counted than present")
            << XSettingsBlob().integer("Net/EnableEventSounds", 0).count(2).bytes() << true
            << QByteArray();
        // The string's little-endian length 5 becomes 0xFFFFFFFF, far past the end of the data.
        QTest::newRow("a string longer than the data")
            << XSettingsBlob()
                   .integer("Net/EnableEventSounds", 0)
                   .string("Net/SoundThemeName", "ocean")
                   .bytes()
                   .replace(QByteArray("\5\0\0\0ocean", 9), QByteArray("\xff\xff\xff\xffocean", 9))
            << true << QByteArray();
        QByteArray unknownType = XSettingsBlob().integer("Net/EnableEventSounds", 0).bytes();
        // Offset 12 is the first entry's type byte, just past the header; 3 is none of the types
        // the blob writes.
        unknownType[12] = 3;
        QTest::newRow("an unknown type") << unknownType << true << QByteArray();
        QByteArray badOrder = off;
        // The first byte is set to neither of the values the constructor writes.
        badOrder[0] = 'B';
        QTest::newRow("an unknown byte order") << badOrder << true << QByteArray();
    }
    void readsEventSoundSettings() {
        QFETCH(QByteArray, data);
        QFETCH(bool, enabled);
        QFETCH(QByteArray, theme);
        // Each row's data goes through the parser alone; the row's expected enabled state and
        // theme are then compared.
        const qt::EventSoundSettings settings = qt::parseXSettings(data);
        QCOMPARE(settings.enabled, enabled);
        QCOMPARE(settings.themeName, theme);
    }
};

// The parser needs no QApplication, so the test runs without one.
QTEST_APPLESS_MAIN(XSettingsTest)
#include "xsettings_test.moc"
