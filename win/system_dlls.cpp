#include "win/system_dlls.h"

#include <string>

namespace win {

HMODULE systemLibrary(const wchar_t* fileName) {
    // Already loaded (user32, gdi32 and the like always are): no search at all.
    if (HMODULE loaded = GetModuleHandleW(fileName)) return loaded;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += fileName;
    return LoadLibraryW(path.c_str());
}

}  // namespace win
