// Reads the game window as a screen reader does, from another process, through Microsoft
// Active Accessibility; run under wine next to the game.
//
//   accessible_probe list
//       one line per child of the window's client object:
//       "ID<TAB>ROLE<TAB>STATES<TAB>NAME<TAB>DESCRIPTION" (UTF-8), ROLE as pushbutton,
//       statictext, graphic, grouping or a number, STATES a comma list of invisible,
//       unavailable, focusable, focused, pressed (or "-")
//   accessible_probe press NAME
//       the default action of the push button of that name
//   accessible_probe watch MILLISECONDS
//       prints the window's accessibility events for that long, one a line:
//       "EVENT<TAB>ID<TAB>NAME", EVENT as focus, namechange, statechange, show, hide,
//       descriptionchange, liveregion or a number; "ready" once it listens
//
// The window is found by its class and title. Exit status 0, 1 on a failure (no window,
// no object, no such button), 2 for a malformed command line.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD LiveRegionChanged = 0x8019;

std::string utf8(const wchar_t* text, int length = -1) {
    if (!text) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty()) out.pop_back();
    return out;
}

// Line breaks and tabs inside a name would break the line format.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    }
    return text;
}

std::string text(BSTR value) {
    std::string out = value ? oneLine(utf8(value, static_cast<int>(SysStringLen(value)))) : "";
    SysFreeString(value);
    return out;
}

VARIANT child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string roleName(long role) {
    switch (role) {
        case ROLE_SYSTEM_PUSHBUTTON:
            return "pushbutton";
        case ROLE_SYSTEM_STATICTEXT:
            return "statictext";
        case ROLE_SYSTEM_GRAPHIC:
            return "graphic";
        case ROLE_SYSTEM_GROUPING:
            return "grouping";
        case ROLE_SYSTEM_CLIENT:
            return "client";
        default:
            return std::to_string(role);
    }
}

std::string stateNames(long state) {
    std::string out;
    const std::pair<long, const char*> names[] = {{STATE_SYSTEM_INVISIBLE, "invisible"},
                                                  {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
                                                  {STATE_SYSTEM_FOCUSABLE, "focusable"},
                                                  {STATE_SYSTEM_FOCUSED, "focused"},
                                                  {STATE_SYSTEM_PRESSED, "pressed"}};
    for (const auto& [bit, name] : names) {
        if (!(state & bit)) continue;
        if (!out.empty()) out += ',';
        out += name;
    }
    return out.empty() ? "-" : out;
}

std::string eventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS:
            return "focus";
        case EVENT_OBJECT_NAMECHANGE:
            return "namechange";
        case EVENT_OBJECT_DESCRIPTIONCHANGE:
            return "descriptionchange";
        case EVENT_OBJECT_STATECHANGE:
            return "statechange";
        case EVENT_OBJECT_SHOW:
            return "show";
        case EVENT_OBJECT_HIDE:
            return "hide";
        case LiveRegionChanged:
            return "liveregion";
        default:
            return std::to_string(event);
    }
}

HWND gameWindow() {
    return FindWindowW(L"Nuberika", L"ヌベリカ");
}

IAccessible* clientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

std::string nameOf(IAccessible* object, long id) {
    BSTR name = nullptr;
    object->get_accName(child(id), &name);
    return text(name);
}

int list(IAccessible* object) {
    long count = 0;
    if (FAILED(object->get_accChildCount(&count))) return 1;
    for (long id = 1; id <= count; ++id) {
        BSTR description = nullptr;
        VARIANT role, state;
        VariantInit(&role);
        VariantInit(&state);
        object->get_accDescription(child(id), &description);
        object->get_accRole(child(id), &role);
        object->get_accState(child(id), &state);
        std::printf("%ld\t%s\t%s\t%s\t%s\n", id, roleName(role.lVal).c_str(),
                    stateNames(state.lVal).c_str(), nameOf(object, id).c_str(),
                    text(description).c_str());
    }
    return 0;
}

int press(IAccessible* object, const std::wstring& wanted) {
    long count = 0;
    object->get_accChildCount(&count);
    const std::string name = utf8(wanted.c_str());
    for (long id = 1; id <= count; ++id) {
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(child(id), &role);
        if (role.lVal != ROLE_SYSTEM_PUSHBUTTON || nameOf(object, id) != name) continue;
        const HRESULT result = object->accDoDefaultAction(child(id));
        if (FAILED(result)) std::fprintf(stderr, "accDoDefaultAction: 0x%08lx\n", result);
        return FAILED(result) ? 1 : 0;
    }
    std::fprintf(stderr, "accessible_probe: no button named %s\n", name.c_str());
    return 1;
}

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD,
                      DWORD) {
    if (window != gameWindow() || objectId != OBJID_CLIENT) return;
    std::string name;
    IAccessible* object = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, objectId, childId, &object, &which))) {
        BSTR value = nullptr;
        object->get_accName(which, &value);
        name = text(value);
        object->Release();
    }
    std::printf("%s\t%ld\t%s\n", eventName(event).c_str(), static_cast<long>(childId),
                name.c_str());
    std::fflush(stdout);
}

int watch(HWND window, DWORD milliseconds) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, LiveRegionChanged, nullptr, onEvent,
                                         process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    // Lines end in LF alone, as the scripts that read them expect.
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitialize(nullptr);
    const HWND window = gameWindow();
    if (!window) {
        std::fprintf(stderr, "accessible_probe: no game window\n");
        return 1;
    }
    if (command == L"watch" && argc == 3) return watch(window, std::wcstoul(argv[2], nullptr, 10));
    IAccessible* object = clientObject(window);
    if (!object) {
        std::fprintf(stderr, "accessible_probe: the window gave no accessible object\n");
        return 1;
    }
    int status = 2;
    if (command == L"list" && argc == 2) status = list(object);
    if (command == L"press" && argc == 3) status = press(object, argv[2]);
    object->Release();
    return status;
}
