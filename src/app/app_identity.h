#pragma once
// The names the desktop knows Kalimo by: the command, and the reverse-DNS id
// that names the desktop entry, the metainfo, the icon and the instance socket.
inline constexpr char kCommandName[] = "kalimo";
inline constexpr char kDesktopId[] = "io.github.kalimo.kalimo";
