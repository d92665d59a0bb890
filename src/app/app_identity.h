#pragma once
// The names the desktop knows Kalimo by: the command, and the reverse-DNS id
// that names the desktop entry, the metainfo, the icon and the instance socket.
inline constexpr char kCommandName[] = "kalimo";
inline constexpr char kDesktopId[] = "io.github.kalimo.kalimo";
// The application's name for the window system (the class in WM_CLASS, whose
// instance part is the command name: the desktop entry's StartupWMClass) and
// for assistive technologies. The window title is the program's own.
inline constexpr char kApplicationName[] = "Kalimo";

// Tells the toolkit the names above and gives every window the desktop
// icon at its sizes up to 128 px. Before the first window is made: the window
// system reads the class when a window first appears.
void InstallDesktopIdentity();
