// Windows' own libraries that the program needs only now and then (sound, assistive
// technology, the newer display-scaling calls), loaded when first needed and only from
// the system folder, never from beside the program or the working folder.
#pragma once

#include <windows.h>

namespace win {

// The library loaded from the system folder; nullptr where it cannot be.
HMODULE systemLibrary(const wchar_t* fileName);

// A function of a library by its name; nullptr where the library or the function is
// missing (an older Windows).
template <class Function>
Function systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = systemLibrary(library);
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace win
