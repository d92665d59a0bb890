#pragma once
// Bringing a window that is already on an X display to the front for a later
// start: completing that start's startup notification and activating the
// window with the launch's time. The toolkit completes only the
// notification of its own start, when its first window appears.
//
// libxcb is the toolkit's own connection library on X11 and already loaded
// there; it is opened rather than linked, so nothing loads it under Wayland.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// The startup-notification message `message` (with its terminating NUL) as
// the 20-byte pieces of the client messages that carry it; the last piece
// is padded with NULs.
std::vector<std::array<char, 20>> StartupMessagePieces(std::string_view message);

// The launch's X server time from a startup id ("...._TIME12345"), when it
// carries one.
std::optional<uint32_t> StartupIdTime(std::string_view startupId);

// On the connection `xcbConnection` (an xcb_connection_t), for a later
// start: with a startup id, marks `window` with it and sends "remove:
// ID=<startupId>" to the root window of the connection's first screen; then
// maps `window` (which asks the window manager to restore it when it is
// minimised, leaving its maximised state alone) and asks the window manager
// to activate it at the launch's time (the id's, else the current time).
// False when libxcb or the connection cannot be had.
bool ActivateOnX11(void* xcbConnection, uint32_t window, std::string_view startupId);

}  // namespace host
