/*
 * Rewrites the window's _MOTIF_WM_HINTS property through xcb: it interns the atom by name, then
 * replaces the property with five 32-bit words that offer only the move and close functions and
 * the border, title and menu decorations.
 */
#include "qt/window_hints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef NUBERIKA_HAS_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#endif

namespace qt {

void declareFixedSize([[maybe_unused]] QWidget& window) {
#ifdef NUBERIKA_HAS_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name), nullptr);
    // Without the atom, the hints Qt wrote stay as they are.
    if (!atom) return;
    // Flags, functions, decorations, input mode, status, as the Motif window manager
    // reads them.
    constexpr std::uint32_t HasFunctions = 1, HasDecorations = 2;
    constexpr std::uint32_t Move = 4, Close = 32;
    constexpr std::uint32_t Border = 2, Title = 8, Menu = 16;
    const std::array<std::uint32_t, 5> hints = {HasFunctions | HasDecorations, Move | Close,
                                                Border | Title | Menu, 0, 0};
    // Replace mode overwrites all five words Qt wrote, so the resize function it offered is gone.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32,
                        hints.size(), hints.data());
    // Each xcb reply is the caller's to free.
    std::free(atom);
#endif
}

}  // namespace qt
