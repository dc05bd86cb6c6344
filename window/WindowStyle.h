#pragma once
// The window's look: its colours, fonts and style sheet, in one place.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace WindowStyle {

inline const QColor Accent{0x2E, 0x7D, 0x32};  // the title strip and everything switched on
inline const QColor SwitchOff{0xB0, 0xB7, 0xBC};
inline const QColor Disabled{0xC8, 0xCC, 0xCF};
// The text's colour on light ground.
inline constexpr QRgb TextColour = 0xFF263238;
// An intensity box or swatch that shows nothing.
inline constexpr QRgb EmptyBox = 0xFFE0E0E0;

// The Japanese font the set-up installs, with a fallback of the system's.
inline const QString FontFamily = QStringLiteral("Noto Sans CJK JP");
QFont Font(double pixelSize, bool bold = false);

// The style sheet of the whole window. Its rules set no font size that a widget sets itself: a style
// sheet's font wins over setFont, so the window's base font is the form's own font instead.
QString StyleSheet();

// Gives the widget a role of the style sheet ("quiet", "alert", ...) and its look at once: a changed
// property alone does not bring its rule into force.
void SetRole(QWidget* widget, const char* role);
// Sets the widget's own style sheet unless it already is that one: every setting re-polishes the widget,
// and the boxes that follow the shaking get theirs every second.
void SetStyleSheet(QWidget* widget, const QString& styleSheet);
// The open list of every drop-down below the widget drawn by the style sheet's item rules: the lists' own
// drawing takes the box's text colour, white on white in the title strip.
void StyleDropDownLists(QWidget* root);

// The own style sheets of what changes its colour as it runs: an intensity box (rounded), a colour swatch
// (framed), a text in a colour of its own.
QString FilledBox(const QString& name, QRgb fill);
QString Swatch(const QString& name, QRgb fill);
QString TextColor(QRgb color, bool bold = false);

}  // namespace WindowStyle
