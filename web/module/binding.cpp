// The game for a web page: the play layer behind a plain C interface that the page's
// script calls, with the page's random numbers, beep and end of the game. Each call takes
// one neutral input; the page then reads the snapshot, as JSON, and draws it.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "play/focus.h"
#include "play/session.h"

// What the page supplies on its module object; the random source falls back to the
// browser's own.
EM_JS(double, pageRandom, (), { return Module.random ? Module.random() : Math.random(); });
EM_JS(void, pageReseed, (), {
    if (Module.reseed) Module.reseed();
});
EM_JS(void, pageBeep, (), {
    if (Module.beep) Module.beep();
});
EM_JS(void, pageClose, (), {
    if (Module.close) Module.close();
});

namespace {

class PagePlatform : public game::Platform {
public:
    void reseed() override { pageReseed(); }
    double draw() override {
        // Held inside [0, 1) whatever the page hands over.
        const double r = pageRandom();
        return r >= 0 && r < 1 ? r : 0;
    }
    void beep() override { pageBeep(); }
    void closeWindow() override { pageClose(); }
};

const char* nameOf(play::ControlName name) {
    using enum play::ControlName;
    switch (name) {
        case Form:
            return "Form";
        case Frame1:
            return "Frame1";
        case Frame2:
            return "Frame2";
        case Label1:
            return "Label1";
        case Label2:
            return "Label2";
        case Label3:
            return "Label3";
        case Label4:
            return "Label4";
        case Label5:
            return "Label5";
        case Label6:
            return "Label6";
        case Label7:
            return "Label7";
        case Image1:
            return "Image1";
        case Command1:
            return "Command1";
        case Command2:
            return "Command2";
        case Command3:
            return "Command3";
        case Command4:
            return "Command4";
        case Command5:
            return "Command5";
        case Command6:
            return "Command6";
        case Command7:
            return "Command7";
        case Command8:
            return "Command8";
    }
    return "";
}

const char* kindOf(play::Kind kind) {
    switch (kind) {
        case play::Kind::Window:
            return "window";
        case play::Kind::Frame:
            return "frame";
        case play::Kind::NameTile:
            return "nameTile";
        case play::Kind::Slot:
            return "slot";
        case play::Kind::Label:
            return "label";
        case play::Kind::Picture:
            return "picture";
        case play::Kind::Button:
            return "button";
    }
    return "";
}

const char* cursorOf(play::Cursor cursor) {
    switch (cursor) {
        case play::Cursor::Arrow:
            return "arrow";
        case play::Cursor::ButtonHand:
            return "buttonHand";
        case play::Cursor::TileHand:
            return "tileHand";
        case play::Cursor::TileDrag:
            return "tileDrag";
        case play::Cursor::SlotDrag:
            return "slotDrag";
    }
    return "";
}

const char* roleOf(play::Role role) {
    switch (role) {
        case play::Role::Window:
            return "window";
        case play::Role::Grouping:
            return "grouping";
        case play::Role::StaticText:
            return "staticText";
        case play::Role::Graphic:
            return "graphic";
        case play::Role::PushButton:
            return "pushButton";
    }
    return "";
}

const char* verdictOf(play::Verdict verdict) {
    switch (verdict) {
        case play::Verdict::None:
            return "";
        case play::Verdict::Right:
            return "right";
        case play::Verdict::Wrong:
            return "wrong";
    }
    return "";
}

// A small JSON writer: the snapshot is flat, and the page parses it after every input.
class Json {
public:
    std::string text;

    void key(const char* name) {
        separate();
        text += '"';
        text += name;
        text += "\":";
        fresh_ = true;
    }
    void open(char bracket) {
        separate();
        text += bracket;
        fresh_ = true;
    }
    void close(char bracket) {
        text += bracket;
        fresh_ = false;
    }
    void number(long long value) {
        separate();
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    // Font sizes come in tenths of a point (10.8).
    void points(double value) {
        const long long tenths = std::llround(value * 10);
        number(tenths / 10);
        if (tenths % 10) {
            text += '.';
            text += static_cast<char>('0' + tenths % 10);
        }
    }
    void boolean(bool value) {
        separate();
        text += value ? "true" : "false";
    }
    void null() {
        separate();
        text += "null";
    }
    void string(std::string_view value) {
        separate();
        text += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                text += '\\';
                text += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                text += "\\u00";
                text += hex[(c >> 4) & 0xF];
                text += hex[c & 0xF];
            } else {
                text += c;
            }
        }
        text += '"';
    }
    // "#rrggbb" from the game's 0x00BBGGRR; the system window-text colour is black, as on
    // the desktop.
    void colour(game::Colour value) {
        if (value & 0x80000000u) value = 0;
        constexpr char hex[] = "0123456789abcdef";
        std::string css = "#";
        for (const int shift : {0, 8, 16}) {
            css += hex[(value >> (shift + 4)) & 0xF];
            css += hex[(value >> shift) & 0xF];
        }
        string(css);
    }
    void control(std::optional<play::ControlRef> ref) {
        if (!ref) return null();
        open('{');
        key("name");
        string(nameOf(ref->name));
        key("index");
        number(ref->index);
        close('}');
    }

private:
    void separate() {
        if (!fresh_ && !text.empty()) text += ',';
        fresh_ = false;
    }
    bool fresh_ = true;
};

void write(Json& json, const play::ControlView& v) {
    json.open('{');
    json.key("name");
    json.string(nameOf(v.control.name));
    json.key("code");  // what nb_click and nb_tap take for the name
    json.number(static_cast<int>(v.control.name));
    json.key("index");
    json.number(v.control.index);
    json.key("container");
    json.string(nameOf(v.container.name));
    json.key("kind");
    json.string(kindOf(v.kind));
    json.key("x");
    json.number(v.pixels.left);
    json.key("y");
    json.number(v.pixels.top);
    json.key("width");
    json.number(v.pixels.width);
    json.key("height");
    json.number(v.pixels.height);
    json.key("caption");
    json.string(v.caption);
    json.key("foreColor");
    json.colour(v.foreColor);
    json.key("backColor");
    json.colour(v.backColor);
    json.key("fontSize");
    json.points(v.fontSize);
    json.key("bold");
    json.boolean(v.bold);
    json.key("transparent");
    json.boolean(v.transparent);
    json.key("border");
    json.boolean(v.border);
    json.key("alignment");
    json.string(v.alignment == play::Alignment::TopLeft ? "topLeft" : "centre");
    json.key("visible");
    json.boolean(v.visible);
    json.key("enabled");
    json.boolean(v.enabled);
    json.key("pressed");
    json.boolean(v.pressed);
    json.key("cursor");
    json.string(cursorOf(v.cursor));
    json.key("role");
    json.string(roleOf(v.role));
    json.key("verdict");
    json.string(verdictOf(v.verdict));
    json.key("accessibleName");
    json.string(v.accessible.name);
    json.key("accessibleDescription");
    json.string(v.accessible.description);
    json.close('}');
}

std::unique_ptr<PagePlatform> platform;
std::unique_ptr<play::Session> session;
std::string snapshotText;

play::ControlRef refOf(int name, int index) {
    return {static_cast<play::ControlName>(name), index};
}

bool isControlName(int name) {
    return name >= static_cast<int>(play::ControlName::Form) &&
           name <= static_cast<int>(play::ControlName::Command8);
}

// A name tile or slot named by the page, if that is what it names.
std::optional<play::ControlRef> tileOf(int name, int index) {
    if (!isControlName(name) || index < 0 || index >= game::TileCount) return std::nullopt;
    const play::ControlRef ref = refOf(name, index);
    if (!play::isTile(ref)) return std::nullopt;
    return ref;
}

// 0 the window's own arrangement, 1 upright.
play::Arrangement arrangementOf(int arrangement) {
    return arrangement == 1 ? play::Arrangement::Upright : play::Arrangement::Window;
}

}  // namespace

extern "C" {

// Starts a new game laid out at `dpi` (96 for CSS pixels), in an arrangement (0 the
// window's, 1 upright); Form_Load runs.
EMSCRIPTEN_KEEPALIVE void nb_start(double dpi, int arrangement) {
    session.reset();
    platform = std::make_unique<PagePlatform>();
    session =
        std::make_unique<play::Session>(*platform, dpi > 0 ? dpi : 96, arrangementOf(arrangement));
}

// The controls put together anew: 0 the window's arrangement, 1 upright.
EMSCRIPTEN_KEEPALIVE void nb_arrange(int arrangement) {
    if (session) session->setArrangement(arrangementOf(arrangement));
}

// The pointer at (x, y) twips: action 0 move, 1 press, 2 release, 3 cancel; button 1 left,
// 2 right, 4 middle, anything else another.
EMSCRIPTEN_KEEPALIVE void nb_pointer(int action, double x, double y, int button) {
    if (!session) return;
    const play::Point at{x, y};
    play::MouseButton which = play::MouseButton::Other;
    if (button == 1 || button == 2 || button == 4) which = static_cast<play::MouseButton>(button);
    switch (action) {
        case 0:
            session->pointerMove(at);
            return;
        case 1:
            return session->pointerPress(at, which);
        case 2:
            return session->pointerRelease(at, which);
        case 3:
            return session->pointerCancel();
        default:
            return;
    }
}

// A released key: kind 0 main-row digit, 1 keypad digit, 2 F1, 3 F2, anything else another;
// with the name tile or slot that has the keyboard focus (name, index), if one has.
EMSCRIPTEN_KEEPALIVE void nb_key(int kind, int digit, int shift, int autoRepeat, int focusName,
                                 int focusIndex) {
    if (!session) return;
    play::Key key;
    key.kind = kind >= 0 && kind <= 3 ? static_cast<play::Key::Kind>(kind) : play::Key::Kind::Other;
    key.digit = digit;
    key.shift = static_cast<std::int16_t>(shift);
    key.autoRepeat = autoRepeat != 0;
    session->keyRelease(key, tileOf(focusName, focusIndex));
}

// Opens the help panel (0) or the version panel (1), as F1 and F2 do.
EMSCRIPTEN_KEEPALIVE void nb_panel(int which) {
    if (session) session->openPanel(which == 1 ? play::Panel::Version : play::Panel::Help);
}

// A push button pressed by the keyboard or assistive technology.
EMSCRIPTEN_KEEPALIVE void nb_click(int name) {
    if (session && isControlName(name)) session->click(refOf(name, 0));
}

// Tap, then tap: a tile (name, index), or nothing (name -1).
EMSCRIPTEN_KEEPALIVE void nb_tap(int name, int index) {
    if (!session) return;
    if (!isControlName(name) || index < 0 || index >= game::TileCount)
        return session->tap(std::nullopt);
    session->tap(refOf(name, index));
}

// The control that should hold the keyboard focus once (name, index) has it, as
// name * 16 + index.
EMSCRIPTEN_KEEPALIVE int nb_focus_after(int name, int index) {
    play::ControlRef focused{play::ControlName::Command1};
    if (session && isControlName(name)) focused = tileOf(name, index).value_or(refOf(name, 0));
    const play::ControlRef next = session ? session->focusAfter(focused) : focused;
    return static_cast<int>(next.name) * 16 + next.index;
}

// Where an arrow key leads the focus from a name tile or slot (name, index): step 0 up, 1
// down, 2 left, 3 right, 4 the first, 5 the last. The index of the tile of the same array,
// or -1 where it leads nowhere.
EMSCRIPTEN_KEEPALIVE int nb_focus_step(int name, int index, int step) {
    const auto from = tileOf(name, index);
    if (!session || !from || step < 0 || step > 5) return -1;
    const auto to = play::focusStep(session->form(), *from, static_cast<play::FocusStep>(step));
    return to ? to->index : -1;
}

// Where the focus of a grid belongs that last stood on the tile (name, index): its index,
// or -1 when no tile of that array takes the focus.
EMSCRIPTEN_KEEPALIVE int nb_focus_in_grid(int name, int index) {
    const auto remembered = tileOf(name, index);
    if (!session || !remembered) return -1;
    const auto to = play::focusInGrid(session->form(), *remembered);
    return to ? to->index : -1;
}

// The snapshot as JSON (UTF-8), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* nb_snapshot() {
    if (!session) return "null";
    const play::Snapshot shot = session->snapshot();
    Json json;
    json.open('{');
    json.key("title");
    json.string(play::WindowTitle);
    json.key("controls");
    json.open('[');
    for (const play::ControlView& view : shot.controls)
        write(json, view);
    json.close(']');
    json.key("dragged");
    json.control(shot.dragged);
    json.key("picked");
    json.control(shot.picked);
    json.key("pointerCursor");
    json.string(cursorOf(shot.pointerCursor));
    json.key("scoreLine");
    json.string(shot.scoreLine);
    json.key("scoreLineChanges");
    json.number(shot.scoreLineChanges);
    json.key("announcement");
    json.string(shot.announcement);
    json.key("announcements");
    json.number(shot.announcements);
    json.key("upright");
    json.boolean(session->geometry().arrangement() == play::Arrangement::Upright);
    json.close('}');
    snapshotText = std::move(json.text);
    return snapshotText.c_str();
}

}  // extern "C"
