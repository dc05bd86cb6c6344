#pragma once
// The window's look: its colours, fonts and style sheet, in one place.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace WindowStyle {

inline const QColor Accent{0x2E, 0x7D, 0x32};      // the title strip and everything switched on
inline const QColor AccentDark{0x1B, 0x5E, 0x20};  // pressed buttons, section titles
inline const QColor SwitchOff{0xB0, 0xB7, 0xBC};
inline const QColor Disabled{0xC8, 0xCC, 0xCF};
inline const QColor PageBackground{0xF4, 0xF6, 0xF5};
inline const QColor MapBackground{0x3A, 0x4A, 0x5C};  // under the map before it is drawn
inline const QColor TimeBoxBlue{0x10, 0x3C, 0x8C, 0xB4};
inline const QColor SimulationRed{0xC6, 0x28, 0x28};

// The Japanese font the set-up installs, with a fallback of the system's.
inline const QString FontFamily = QStringLiteral("Noto Sans CJK JP");
QFont Font(double pixelSize, bool bold = false);

// The style sheet of the whole window. Its rules set no font size that a widget sets itself: a style
// sheet's font wins over setFont, so the window's base font is the form's own font instead.
QString StyleSheet();

// Gives the widget a role of the style sheet ("quiet", "alert", ...) and its look at once: a changed
// property alone does not bring its rule into force.
void SetRole(QWidget* widget, const char* role);

}  // namespace WindowStyle
