#pragma once
// Whether a window can be opened, judged before Qt loads its platform plugin: that plugin aborts the
// program when it cannot reach the display, and a desktop program should rather say so and exit.

#include <QString>
#include <functional>

// environment gives a variable's value (empty when unset). True when QT_QPA_PLATFORM names a platform
// that needs no display server (offscreen, minimal, ...), or when the X11 display of DISPLAY or the
// Wayland socket of WAYLAND_DISPLAY accepts a connection.
bool DisplayCanBeOpened(const std::function<QString(const char* name)>& environment);
// The same for this process's environment.
bool DisplayCanBeOpened();
