#pragma once
// The settings page's group for the log-in start: a switch that writes or removes the user's autostart
// entry, which starts the monitor in the tray when the desktop has one.

class QVBoxLayout;

void AddStartupSettings(QVBoxLayout* page);
