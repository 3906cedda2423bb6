/*
 * Answers WM_GETOBJECT for the client area with a hand-made IAccessible. Its child ids are indices
 * into the source's current snapshot, and index 0 is the window itself. On the first request,
 * Accessibility loads the COM and oleacc functions through comLibrary, creates the object, marks
 * the Label5 child as a polite live region, and hands the object out through LresultFromObject
 * while keeping one reference of its own. The object's methods read the board through
 * AccessibleSource at call time, so their answers follow whichever snapshot is shown, and presses
 * and focus moves go back as requests. tellChanges and tellFocus raise WinEvents, and disconnect
 * cuts the object off from the source before the window goes.
 */
#include "win/accessible.h"

#include <oleacc.h>

#include <cstddef>
#include <string>

#include "play/control_ref.h"
#include "win/system_dlls.h"
#include "win/text.h"

namespace win {

namespace {

using play::ControlRef;
using play::ControlView;

// Windows 8's event for a live region, which UI Automation passes on as such.
constexpr DWORD LiveRegionChanged = 0x8019;
// UI Automation's LiveSetting property, as dynamic annotation sets it on an MSAA element.
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// Passed in a VT_I4 VARIANT, built with setChild, when answer sets the live setting.
constexpr long PoliteLiveSetting = 1;
// What pressing a button is called, as Japanese Windows names the default action.
constexpr const wchar_t* PressAction = L"押す";

// COM and the accessibility library, loaded only once assistive technology asks for the
// window's object: most players never start one, and loading them costs start-up time.
struct ComLibrary {
    // Each pointer is filled by systemFunction, and loaded() is true only when all six are
    // non-null; answer declines the request otherwise, so the object is never made and none of
    // them is reached through it.
    decltype(&::LresultFromObject) lresultFromObject = nullptr;
    decltype(&::CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    decltype(&::CoDisconnectObject) coDisconnectObject = nullptr;
    decltype(&::CoCreateInstance) coCreateInstance = nullptr;
    decltype(&::SysAllocStringLen) sysAllocStringLen = nullptr;

    bool loaded() const {
        return lresultFromObject && createStdAccessibleObject && coInitializeEx &&
               coDisconnectObject && coCreateInstance && sysAllocStringLen;
    }
};

// Resolved once, on the first call, through a function-local static, which C++ initializes exactly
// once even with concurrent callers; a lookup that found nothing is not tried again.
const ComLibrary& comLibrary() {
    static const ComLibrary library = [] {
        ComLibrary l;
        l.lresultFromObject =
            systemFunction<decltype(l.lresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        l.createStdAccessibleObject = systemFunction<decltype(l.createStdAccessibleObject)>(
            L"oleacc.dll", "CreateStdAccessibleObject");
        l.coInitializeEx =
            systemFunction<decltype(l.coInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        l.coDisconnectObject =
            systemFunction<decltype(l.coDisconnectObject)>(L"ole32.dll", "CoDisconnectObject");
        l.coCreateInstance =
            systemFunction<decltype(l.coCreateInstance)>(L"ole32.dll", "CoCreateInstance");
        l.sysAllocStringLen =
            systemFunction<decltype(l.sysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
        return l;
    }();
    return library;
}

// Allocates with an explicit length, so the BSTR holds exactly text.size() characters; as with any
// BSTR returned from an IAccessible getter, the caller owns and frees it.
BSTR newString(std::wstring_view text) {
    return comLibrary().sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Role::StaticText, and any value outside the listed cases, falls through to
// ROLE_SYSTEM_STATICTEXT.
long roleOf(play::Role role) {
    switch (role) {
        case play::Role::Window:
            return ROLE_SYSTEM_CLIENT;
        case play::Role::Grouping:
            return ROLE_SYSTEM_GROUPING;
        case play::Role::Graphic:
            return ROLE_SYSTEM_GRAPHIC;
        case play::Role::PushButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case play::Role::StaticText:
            break;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

// Writes a VT_I4 without clearing what the VARIANT held before; it is used for child ids, roles,
// state bits and the live setting alike.
void setChild(VARIANT* out, long child) {
    out->vt = VT_I4;
    out->lVal = child;
}

// Called on out VARIANTs before any check can fail, so a caller that gets an error still reads a
// defined, empty variant.
void setNothing(VARIANT* out) {
    out->vt = VT_EMPTY;
}

// Skips NotifyWinEvent when no hook listens for this event; the child id is relative to
// OBJID_CLIENT, matching BoardAccessible's numbering.
void notify(HWND window, DWORD event, long child) {
    if (IsWinEventHookInstalled(event)) NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

}  // namespace

// Linear search comparing ControlRef for equality; a control absent from the snapshot yields
// CHILDID_SELF, so an event or focus report for it lands on the window itself.
long childIdOf(const play::Snapshot& shot, ControlRef control) {
    for (std::size_t i = 0; i < shot.controls.size(); ++i) {
        if (shot.controls[i].control == control) return static_cast<long>(i);
    }
    return CHILDID_SELF;
}

// The client area's object. Its children are simple elements numbered as the snapshot's
// controls; everything it says comes from the board as the screen shows it.
class BoardAccessible final : public IAccessible {
public:
    // Starts with one reference, the one Accessibility keeps and gives back in
    // Accessibility::disconnect.
    explicit BoardAccessible(AccessibleSource& source) : source_(&source) {}
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // After this, the methods that read the board answer RPC_E_DISCONNECTED; the object itself
    // lives on while any client still holds a reference.
    void disconnect() { source_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three; the
        // AddRef matches the Release the caller will make.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    // Deletes at zero, which is why the destructor is private: only this may end the object.
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: assistive technology calls the interface's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // Zero type infos tells IDispatch clients there is no type library, in line with the
        // E_NOTIMPL answers below.
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!source_) return RPC_E_DISCONNECTED;
        // The parent is the standard object Windows makes for the whole window (OBJID_WINDOW),
        // which holds this client object.
        return comLibrary().createStdAccessibleObject(
            source_->window(), OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        if (!source_) return RPC_E_DISCONNECTED;
        *count = static_cast<long>(source_->shown().controls.size()) - 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** element) override {
        if (!element) return E_POINTER;
        *element = nullptr;
        // Children are simple elements with no IDispatch of their own, so a valid id answers
        // S_FALSE with a null element, and the client asks this object about that child id.
        const HRESULT valid = check(child);
        return valid == S_OK ? S_FALSE : valid;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        // Passing check also proves child.vt is VT_I4 and lVal indexes controls, which the reads
        // below rely on.
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // The window's own name is its title; its children speak for themselves.
        if (child.lVal == CHILDID_SELF) {
            *name = newString(widen(play::WindowTitle));
            return S_OK;
        }
        *name = newString(widen(viewOf(child).accessible.name));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        const HRESULT valid = check(child);
        // No element has a value: any valid id gives S_FALSE and no string.
        return valid == S_OK ? S_FALSE : valid;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!description) return E_POINTER;
        *description = nullptr;
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        const std::string& text = viewOf(child).accessible.description;
        // An empty description answers S_FALSE with no string rather than an empty BSTR.
        if (text.empty()) return S_FALSE;
        *description = newString(widen(text));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        setNothing(role);
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // Index 0 goes through viewOf too, so the window's role also comes from its snapshot
        // entry, through roleOf.
        setChild(role, roleOf(viewOf(child).role));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        setNothing(state);
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // The state bits are worked out anew from the shown snapshot and the current focus on
        // every call.
        setChild(state, stateOf(child.lVal));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (!help) return E_POINTER;
        *help = nullptr;
        const HRESULT valid = check(child);
        return valid == S_OK ? S_FALSE : valid;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        // No help topics exist for any element, so the child argument is not examined.
        if (!file || !topic) return E_POINTER;
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (!shortcut) return E_POINTER;
        *shortcut = nullptr;
        const HRESULT valid = check(child);
        return valid == S_OK ? S_FALSE : valid;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        setNothing(focus);
        if (!source_) return RPC_E_DISCONNECTED;
        // A focused button comes first; otherwise the window names itself only while it holds the
        // Win32 focus, and S_FALSE with an empty VARIANT means the focus is elsewhere.
        if (const auto button = source_->keyboardFocus()) {
            setChild(focus, childIdOf(source_->shown(), *button));
            return S_OK;
        }
        if (GetFocus() != source_->window()) return S_FALSE;
        setChild(focus, CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        setNothing(selection);
        // Nothing here is selectable, so a connected object always answers S_FALSE.
        return source_ ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!action) return E_POINTER;
        *action = nullptr;
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // Only buttons have a default action; the window and every other kind answer S_FALSE with
        // no string.
        if (child.lVal == CHILDID_SELF || viewOf(child).kind != play::Kind::Button) return S_FALSE;
        *action = newString(PressAction);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // Only taking the focus is honoured: flags without SELFLAG_TAKEFOCUS, unfocusable children
        // (hidden, disabled or not buttons) and the window itself answer S_FALSE.
        if (!(flags & SELFLAG_TAKEFOCUS) || !(stateOf(child.lVal) & STATE_SYSTEM_FOCUSABLE) ||
            child.lVal == CHILDID_SELF)
            return S_FALSE;
        source_->requestFocus(viewOf(child).control);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // Places come in client pixels: the whole client area for the window, the control's box
        // for a child. Only the top-left corner needs converting, so width and height pass
        // unchanged; a control at client (10, 20) in a client area whose origin is at screen (300,
        // 200) reports left 310 and top 220.
        const play::PixelRect place = child.lVal == CHILDID_SELF
                                          ? source_->geometry().client()
                                          : source_->geometry().inClient(viewOf(child).control);
        POINT origin{place.left, place.top};
        ClientToScreen(source_->window(), &origin);
        *left = origin.x;
        *top = origin.y;
        *width = place.width;
        *height = place.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        setNothing(end);
        if (const HRESULT valid = check(start); valid != S_OK) return valid;
        // Children run from 1 to last; with 6 entries last is 5, so NEXT from 5 and PREVIOUS from
        // 1 find nothing. Other directions, and FIRSTCHILD or LASTCHILD asked of a child, leave to
        // at CHILDID_SELF and answer S_FALSE.
        const long last = static_cast<long>(source_->shown().controls.size()) - 1;
        long to = CHILDID_SELF;
        if (start.lVal == CHILDID_SELF) {
            if (direction == NAVDIR_FIRSTCHILD) to = 1;
            if (direction == NAVDIR_LASTCHILD) to = last;
        } else {
            if (direction == NAVDIR_NEXT && start.lVal < last) to = start.lVal + 1;
            if (direction == NAVDIR_PREVIOUS && start.lVal > 1) to = start.lVal - 1;
        }
        if (to == CHILDID_SELF) return S_FALSE;
        setChild(end, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        setNothing(hit);
        if (!source_) return RPC_E_DISCONNECTED;
        POINT at{x, y};
        // controlAt takes client pixels, so the screen point is converted first; a point over no
        // control answers S_FALSE with an empty VARIANT.
        ScreenToClient(source_->window(), &at);
        const auto control = source_->controlAt(at);
        if (!control) return S_FALSE;
        setChild(hit, childIdOf(source_->shown(), *control));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (const HRESULT valid = check(child); valid != S_OK) return valid;
        // The window itself has no action, and neither do non-buttons or hidden or disabled
        // buttons; all of these answer DISP_E_MEMBERNOTFOUND.
        if (child.lVal == CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
        const ControlView& view = viewOf(child);
        if (view.kind != play::Kind::Button || !view.visible || !view.enabled)
            return DISP_E_MEMBERNOTFOUND;
        // S_OK means the press was requested; the board changes only once the window handles it.
        source_->requestPress(view.control);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private so that the object ends only when Release reaches zero.
    ~BoardAccessible() = default;

    // S_OK for the object itself or one of its children while the window is there.
    HRESULT check(const VARIANT& child) const {
        // The source is tested first because the count below needs it. Anything but VT_I4, or an
        // index outside 0 to size-1, is E_INVALIDARG; with 6 entries, ids 0 to 5 pass, while 6 and
        // -1 fail.
        if (!source_) return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4) return E_INVALIDARG;
        const long count = static_cast<long>(source_->shown().controls.size());
        return child.lVal >= 0 && child.lVal < count ? S_OK : E_INVALIDARG;
    }
    const ControlView& viewOf(const VARIANT& child) const {
        // Call only after check has returned S_OK, which proves source_ is set and the index is in
        // range.
        return source_->shown().controls[static_cast<std::size_t>(child.lVal)];
    }

    // Takes an id that check has already passed. The window is always focusable. Non-buttons get
    // only INVISIBLE, UNAVAILABLE and READONLY, while a button is focusable only when both visible
    // and enabled; a visible, disabled, unpressed, unfocused button yields
    // STATE_SYSTEM_UNAVAILABLE alone.
    long stateOf(long child) const {
        if (child == CHILDID_SELF) {
            const bool focused = GetFocus() == source_->window();
            return STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
        }
        const ControlView& view = source_->shown().controls[static_cast<std::size_t>(child)];
        long state = 0;
        if (!view.visible) state |= STATE_SYSTEM_INVISIBLE;
        if (!view.enabled) state |= STATE_SYSTEM_UNAVAILABLE;
        if (view.kind != play::Kind::Button) return state | STATE_SYSTEM_READONLY;
        if (view.visible && view.enabled) state |= STATE_SYSTEM_FOCUSABLE;
        if (source_->keyboardFocus() == view.control) state |= STATE_SYSTEM_FOCUSED;
        if (view.pressed) state |= STATE_SYSTEM_PRESSED;
        return state;
    }

    // Not owned; null after disconnect, which the board-reading methods test first, either
    // directly or through check.
    AccessibleSource* source_;
    long references_ = 1;
};

Accessibility::~Accessibility() {
    // Disconnects so that no client still holding the object can reach the source once this is
    // gone.
    disconnect();
}

std::optional<LRESULT> Accessibility::answer(WPARAM flags, LPARAM objectId) {
    // The id is compared as a long, the type OBJID_CLIENT is declared with.
    if (static_cast<long>(objectId) != OBJID_CLIENT) return std::nullopt;
    const ComLibrary& com = comLibrary();
    // When any function failed to load, the request is declined as it would be for other objects.
    if (!com.loaded()) return std::nullopt;
    if (!object_) {
        // Handing the object to another process takes COM on this, the window's, thread.
        comReady_ = SUCCEEDED(com.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        // Kept in object_, so every later request hands out this same object.
        object_ = new BoardAccessible(source_);
        // The score line is a live region: UI Automation passes its changes on as news.
        IAccPropServices* annotations = nullptr;
        // The live setting is best effort: if the annotation service cannot be made, the object
        // works without it. The child id comes from the snapshot shown at this first request.
        if (SUCCEEDED(com.coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IAccPropServices,
                                           reinterpret_cast<void**>(&annotations)))) {
            VARIANT polite;
            setChild(&polite, PoliteLiveSetting);
            annotations->SetHwndProp(
                source_.window(), static_cast<DWORD>(OBJID_CLIENT),
                static_cast<DWORD>(childIdOf(source_.shown(), {play::ControlName::Label5})),
                LiveSettingProperty, polite);
            annotations->Release();
        }
    }
    // Each request, first or later, wraps the same object for the process that asked.
    return com.lresultFromObject(IID_IAccessible, flags, object_);
}

void Accessibility::tellChanges(const play::Snapshot& before, const play::Snapshot& after,
                                std::optional<ControlRef> focusBefore,
                                std::optional<ControlRef> focusAfter) {
    const HWND window = source_.window();
    // Only indices present in both snapshots are compared, and index 0, the window, is skipped;
    // controls past the shorter list raise no event.
    const std::size_t count = std::min(before.controls.size(), after.controls.size());
    for (std::size_t i = 1; i < count; ++i) {
        const ControlView& was = before.controls[i];
        const ControlView& is = after.controls[i];
        const long child = static_cast<long>(i);
        if (was.visible != is.visible)
            notify(window, is.visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, child);
        if (was.accessible.name != is.accessible.name)
            notify(window, EVENT_OBJECT_NAMECHANGE, child);
        if (was.accessible.description != is.accessible.description)
            notify(window, EVENT_OBJECT_DESCRIPTIONCHANGE, child);
        // A control's focus state changed when it equals exactly one of focusBefore and
        // focusAfter; focus moving from child 2 to child 3 raises STATECHANGE on both.
        if (was.enabled != is.enabled || was.pressed != is.pressed ||
            (focusBefore == is.control) != (focusAfter == is.control))
            notify(window, EVENT_OBJECT_STATECHANGE, child);
    }
    // FOCUS is raised only for a new holder, with its id taken from the after snapshot; losing the
    // focus altogether raises nothing here.
    if (focusAfter && focusAfter != focusBefore)
        notify(window, EVENT_OBJECT_FOCUS, childIdOf(after, *focusAfter));
    // This fires whenever scoreLineChanges differs, apart from the name comparison above, which
    // may also raise NAMECHANGE for the same child.
    if (after.scoreLineChanges != before.scoreLineChanges)
        notify(window, LiveRegionChanged, childIdOf(after, {play::ControlName::Label5}));
}

void Accessibility::tellFocus(std::optional<ControlRef> focus) {
    // An empty focus raises nothing; a control missing from the shown snapshot is reported as the
    // window itself.
    if (focus) notify(source_.window(), EVENT_OBJECT_FOCUS, childIdOf(source_.shown(), *focus));
}

void Accessibility::disconnect() {
    // source_ is cut first, so later calls answer RPC_E_DISCONNECTED. CoDisconnectObject then
    // drops remote clients, and the object's own reference goes last; the object is deleted only
    // once no client holds one. A second call does nothing because object_ is null.
    if (!object_) return;
    object_->disconnect();
    comLibrary().coDisconnectObject(object_, 0);
    object_->Release();
    object_ = nullptr;
}

}  // namespace win
