#include "qt/qt_platform.h"

#include <QApplication>
#include <QtEndian>
#include <chrono>
#include <optional>

#ifdef NUBERIKA_DESKTOP_BELL
#include <canberra.h>
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#endif

namespace qt {

namespace {

// XSettings values: each entry starts with its type byte.
enum XSettingType : quint8 { XSettingInteger = 0, XSettingString = 1, XSettingColour = 2 };

class XSettingsReader {
public:
    explicit XSettingsReader(QByteArrayView data) : data_(data) {}

    bool setByteOrder() {
        if (data_.size() < 4) return false;
        const auto order = static_cast<quint8>(data_[0]);
        if (order > 1) return false;  // LSBFirst 0, MSBFirst 1
        bigEndian_ = order == 1;
        return skip(4);
    }
    bool skip(quint64 count) {
        if (count > remaining()) return false;
        pos_ += static_cast<qsizetype>(count);
        return true;
    }
    bool skipPadded(quint64 count) { return skip((count + 3) & ~quint64{3}); }
    std::optional<quint8> byte() {
        if (remaining() < 1) return std::nullopt;
        return static_cast<quint8>(data_[pos_++]);
    }
    std::optional<quint16> card16() {
        if (remaining() < 2) return std::nullopt;
        const auto* p = data_.data() + pos_;
        pos_ += 2;
        return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    }
    std::optional<quint32> card32() {
        if (remaining() < 4) return std::nullopt;
        const auto* p = data_.data() + pos_;
        pos_ += 4;
        return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }
    // COUNT bytes, then the padding to the next multiple of four.
    std::optional<QByteArrayView> padded(quint64 count) {
        if (count > remaining()) return std::nullopt;
        const QByteArrayView bytes = data_.sliced(pos_, static_cast<qsizetype>(count));
        if (!skipPadded(count)) return std::nullopt;
        return bytes;
    }

private:
    quint64 remaining() const { return static_cast<quint64>(data_.size() - pos_); }

    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool bigEndian_ = false;
};

}  // namespace

EventSoundSettings parseXSettings(QByteArrayView data) {
    XSettingsReader in(data);
    EventSoundSettings found;
    std::optional<quint32> count;
    if (!in.setByteOrder() || !in.card32() /* serial */ || !(count = in.card32())) return {};
    for (quint32 i = 0; i < *count; ++i) {
        const auto type = in.byte();
        std::optional<quint16> nameLength;
        std::optional<QByteArrayView> name;
        if (!type || !in.skip(1) || !(nameLength = in.card16()) ||
            !(name = in.padded(*nameLength)) || !in.card32() /* last change */)
            return {};
        switch (*type) {
            case XSettingInteger: {
                const auto value = in.card32();
                if (!value) return {};
                if (*name == "Net/EnableEventSounds") found.enabled = *value != 0;
                break;
            }
            case XSettingString: {
                const auto length = in.card32();
                std::optional<QByteArrayView> value;
                if (!length || !(value = in.padded(*length))) return {};
                // A theme is a folder under sounds/: a name that would lead elsewhere is
                // no theme's.
                if (*name == "Net/SoundThemeName" && !value->contains('/') &&
                    !value->contains('\0') && *value != "." && *value != "..")
                    found.themeName = value->toByteArray();
                break;
            }
            case XSettingColour:
                if (!in.skip(8)) return {};
                break;
            default:
                return {};
        }
    }
    return found;
}

#ifdef NUBERIKA_DESKTOP_BELL

namespace {

// The settings manager's current XSettings, or nothing where none runs.
std::optional<QByteArray> currentXSettings(QNativeInterface::QX11Application* x11) {
    xcb_connection_t* connection = x11->connection();
    if (!connection) return std::nullopt;

    static xcb_atom_t selection = XCB_ATOM_NONE;
    static xcb_atom_t property = XCB_ATOM_NONE;
    if (selection == XCB_ATOM_NONE) {
        // The screen the display name chose, as GTK does: ":0.1" is screen 1.
        const QByteArray display = qgetenv("DISPLAY");
        const qsizetype dot = display.lastIndexOf('.');
        const qsizetype colon = display.lastIndexOf(':');
        const int screen = dot > colon ? display.mid(dot + 1).toInt() : 0;
        const QByteArray selectionName = "_XSETTINGS_S" + QByteArray::number(screen);
        const QByteArray propertyName = "_XSETTINGS_SETTINGS";
        const auto selectionCookie = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(selectionName.size()), selectionName.data());
        const auto propertyCookie = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(propertyName.size()), propertyName.data());
        xcb_intern_atom_reply_t* s = xcb_intern_atom_reply(connection, selectionCookie, nullptr);
        xcb_intern_atom_reply_t* p = xcb_intern_atom_reply(connection, propertyCookie, nullptr);
        if (s && p) {
            selection = s->atom;
            property = p->atom;
        }
        std::free(s);
        std::free(p);
        if (selection == XCB_ATOM_NONE) return std::nullopt;
    }

    xcb_get_selection_owner_reply_t* ownerReply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (ownerReply) owner = ownerReply->owner;
    std::free(ownerReply);
    if (owner == XCB_WINDOW_NONE) return std::nullopt;

    // The manager may go away in between: the error then comes back here as no reply.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner, property, property, 0, 65536), &error);
    std::free(error);
    if (!reply) return std::nullopt;
    std::optional<QByteArray> data;
    if (reply->format == 8)
        data = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    std::free(reply);
    return data;
}

}  // namespace

// libcanberra, loaded when the first beep comes: linked in, its libraries would add to
// every start-up; loaded, a system without it still rings the X bell.
class DesktopBell {
public:
    static std::unique_ptr<DesktopBell> load() {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        // The library stays loaded even when a function is missing: unloading a library
        // that may have started threads gains nothing.
        std::unique_ptr<DesktopBell> bell(new DesktopBell);
        if (!resolve(library, bell->create_, "ca_context_create") ||
            !resolve(library, bell->destroy_, "ca_context_destroy") ||
            !resolve(library, bell->changeProps_, "ca_context_change_props") ||
            !resolve(library, bell->playFull_, "ca_context_play_full") ||
            !resolve(library, bell->listCreate_, "ca_proplist_create") ||
            !resolve(library, bell->listSet_, "ca_proplist_sets") ||
            !resolve(library, bell->listDestroy_, "ca_proplist_destroy"))
            return nullptr;
        return bell;
    }

    ~DesktopBell() { closeContext(); }
    DesktopBell(const DesktopBell&) = delete;
    DesktopBell& operator=(const DesktopBell&) = delete;

    enum class Outcome { Playing, SwitchedOff, Failed };

    // Starts the bell sound and returns without waiting for it: the sound server plays it.
    Outcome ring(QWidget* window) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const std::optional<QByteArray> xsettings = x11 ? currentXSettings(x11) : std::nullopt;
        const EventSoundSettings settings =
            xsettings ? parseXSettings(*xsettings) : EventSoundSettings{};
        if (!settings.enabled) return Outcome::SwitchedOff;
        if (!context_ && !openContext()) return Outcome::Failed;

        ca_proplist* props = nullptr;
        if (listCreate_(&props) != CA_SUCCESS) return Outcome::Failed;
        listSet_(props, CA_PROP_EVENT_ID, "bell");
        if (!settings.themeName.isEmpty())
            listSet_(props, CA_PROP_CANBERRA_XDG_THEME_NAME, settings.themeName.constData());
        if (window) {
            listSet_(props, CA_PROP_WINDOW_NAME, window->windowTitle().toUtf8().constData());
            if (x11) {
                // Lets the desktop tie the sound to the window (where it is, whether it
                // has the focus).
                listSet_(props, CA_PROP_WINDOW_X11_XID,
                         QByteArray::number(window->winId()).constData());
                const QByteArray display = qgetenv("DISPLAY");
                if (!display.isEmpty())
                    listSet_(props, CA_PROP_WINDOW_X11_DISPLAY, display.constData());
            }
        }
        const int result = playFull_(context_, 0, props, nullptr, nullptr);
        listDestroy_(props);
        if (result == CA_SUCCESS) return Outcome::Playing;
        if (result == CA_ERROR_DISABLED) return Outcome::SwitchedOff;
        // A lost server, no driver, no such sound: try a fresh connection next time.
        closeContext();
        return Outcome::Failed;
    }

private:
    DesktopBell() = default;

    template <typename Function>
    static bool resolve(void* library, Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    bool openContext() {
        if (create_(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        // So that the desktop's sound settings list the sound under the game's name and icon.
        changeProps_(context_, CA_PROP_APPLICATION_NAME, "ヌベリカ", CA_PROP_APPLICATION_ID,
                     "org.example.Nuberika", CA_PROP_APPLICATION_ICON_NAME, "org.example.Nuberika",
                     static_cast<const char*>(nullptr));
        return true;
    }

    void closeContext() {
        if (context_) destroy_(context_);
        context_ = nullptr;
    }

    decltype(&ca_context_create) create_ = nullptr;
    decltype(&ca_context_destroy) destroy_ = nullptr;
    decltype(&ca_context_change_props) changeProps_ = nullptr;
    decltype(&ca_context_play_full) playFull_ = nullptr;
    decltype(&ca_proplist_create) listCreate_ = nullptr;
    decltype(&ca_proplist_sets) listSet_ = nullptr;
    decltype(&ca_proplist_destroy) listDestroy_ = nullptr;
    ca_context* context_ = nullptr;
};

#else

// Built without libcanberra: the X bell is all there is.
class DesktopBell {
public:
    enum class Outcome { Playing, SwitchedOff, Failed };
    static std::unique_ptr<DesktopBell> load() { return nullptr; }
    Outcome ring(QWidget*) { return Outcome::Failed; }
};

#endif

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::reseed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double QtPlatform::draw() {
    // The top 53 bits as a fraction: never 1, which the distributions may round up to.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

void QtPlatform::beep() {
    if (!bell_ && !bellUnavailable_) {
        bell_ = DesktopBell::load();
        bellUnavailable_ = !bell_;
    }
    // Switched off by the user means silence, not the X bell in its place.
    if (bell_ && bell_->ring(window_) != DesktopBell::Outcome::Failed) return;
    QApplication::beep();
}

void QtPlatform::closeWindow() {
    if (window_) window_->close();
}

}  // namespace qt
