/*
 * Builds the window's fonts and its Qt style sheet text, and applies roles and per-widget sheets
 * to widgets. The global sheet picks widgets out by object name (#TopBase, #Rectangle9, ...) and
 * by the dynamic "role" property, so the values SetRole stores choose among its [role=...] rules.
 * FilledBox, Swatch and TextColor build small sheets for single widgets, and SetStyleSheet applies
 * one only when it differs from what the widget already has. StyleDropDownLists reaches only the
 * combo boxes that exist when it is called, so it must run after they are built.
 */
#include "WindowStyle.h"

#include <QComboBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWidget>
#include <algorithm>

namespace WindowStyle {

// Rounds to the nearest whole pixel, with halves going up (12.5 gives 13). The result is kept at 1
// or more because a pixel size must be positive, so 0.4 gives 0 after truncation and is raised to
// 1.
QFont Font(double pixelSize, bool bold) {
  QFont font(FontFamily);
  font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  font.setBold(bold);
  return font;
}

QString StyleSheet() {
  // The [role=...] rules match only the string that SetRole stores. The calculator rule for
  // section labels is more specific than the plain section rule, so its blue wins. Spin boxes pad
  // 20 pixels on the right to leave room for their 18-pixel step buttons and the 1-pixel divider.
  // The ::item rules for drop-down lists take effect only where a QStyledItemDelegate draws the
  // list.
  return QStringLiteral(R"(
    QWidget { color: #263238; }
    #TopBase { background: #2E7D32; }
    #TopBase QToolButton { border: none; border-radius: 4px; background: transparent; color: white; }
    #TopBase QToolButton:hover { background: rgba(255, 255, 255, 40); }
    #TopBase QToolButton:pressed { background: #1B5E20; }
    #TopBase QComboBox { color: white; background: rgba(0, 0, 0, 40); border: 1px solid rgba(255, 255, 255, 90);
                         border-radius: 3px; padding: 1px 4px; }
    #ImageBase { background: #3A4A5C; }
    #BottomBase { background: #F4F6F5; }
    #BottomHeader { background: #E3E9E5; border-top: 1px solid #B7C4BB; border-bottom: 1px solid #CFD8D2; }
    #BottomHeader QToolButton { border: none; border-radius: 4px; padding: 2px; }
    #BottomHeader QToolButton:hover { background: #D2DDD6; }
    #BottomHeader QToolButton:checked { background: #C8E6C9; }
    QScrollArea, QScrollArea > QWidget > QWidget { background: #F4F6F5; border: none; }
    QLabel[role="section"] { color: #1B5E20; font-weight: bold; font-size: 12px; padding-top: 6px; }
    QLabel[role="note"] { color: #607D8B; font-size: 11px; }
    QLabel[role="warning"] { color: #B71C1C; font-size: 11px; }
    QLineEdit { background: white; border: 1px solid #CFD8DC; border-radius: 3px; padding: 1px 4px; }
    QLineEdit[readOnly="true"] { background: #FAFBFB; color: #37474F; }
    QAbstractSpinBox { background: white; border: 1px solid #CFD8DC; border-radius: 3px; padding: 1px 20px 1px 4px; }
    QAbstractSpinBox:focus { border-color: #66BB6A; }
    QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 18px;
                                                                 border-left: 1px solid #E0E6E9; background: white; }
    QAbstractSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 3px; }
    QAbstractSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 3px; }
    QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: #E3ECE6; }
    QAbstractSpinBox::up-arrow { image: url(:/icons/chevron-up.svg); width: 10px; height: 10px; }
    QAbstractSpinBox::down-arrow { image: url(:/icons/chevron-down.svg); width: 10px; height: 10px; }
    QPushButton, #TabItem1 QToolButton { background: #2E7D32; color: white; border: none; border-radius: 3px;
                                         padding: 3px 10px; }
    QPushButton:hover, #TabItem1 QToolButton:hover { background: #388E3C; }
    QPushButton:pressed, #TabItem1 QToolButton:pressed { background: #1B5E20; }
    QRadioButton { spacing: 4px; }
    #EEWSummaryLabel { font-size: 13px; padding: 3px 6px; border-radius: 3px; }
    #EEWSummaryLabel[role="quiet"] { color: #607D8B; background: transparent; }
    #EEWSummaryLabel[role="report"] { color: #3E2723; background: #FFE082; font-weight: bold; }
    #EEWSummaryLabel[role="alert"] { color: white; background: #C62828; font-weight: bold; }
    QComboBox QAbstractItemView { color: #263238; background: white; border: 1px solid #90A4AE; outline: 0; }
    QComboBox QAbstractItemView::item { color: #263238; background: white; min-height: 22px; padding: 0px 6px; }
    QComboBox QAbstractItemView::item:hover, QComboBox QAbstractItemView::item:selected {
      color: #1B5E20; background: #C8E6C9; }
    QComboBox QAbstractItemView::item:disabled { color: #78909C; }
    QTableWidget { background: white; gridline-color: #E0E0E0; border: 1px solid #CFD8DC; }
    #Rectangle9 { background: rgba(16, 60, 140, 180); border-radius: 0px; }
    #Rectangle9 QLabel { color: white; background: transparent; }
    #Rectangle9 #SimulationLabel { background: #C62828; color: white; border-radius: 2px; }
    #Rectangle9 #ReplayLabel { background: #EF6C00; color: white; border-radius: 2px; }
    #Rectangle9 #StaleLabel { background: #FFD54F; color: #3E2723; border-radius: 2px; }
    #NoServiceLabel { background: rgba(255, 255, 255, 230); color: #263238; border: 1px solid #90A4AE;
                      border-radius: 6px; padding: 10px; font-size: 13px; }
    #Toast { background: rgba(38, 50, 56, 230); border-radius: 6px; }
    #Toast QLabel { color: white; background: transparent; }
    #Toast QPushButton { background: #66BB6A; color: #1B2A1C; padding: 3px 8px; }
    #GrabBar { background: #90A4AE; border-radius: 2px; }
    #ShindoListBase { background: rgba(255, 255, 255, 215); border-bottom-right-radius: 4px; }
    #Rectangle20 { background: #B0E0E6; color: #263238; font-weight: bold; padding-left: 6px; }
    #Image5Frame { background: white; border: 1px solid #CFD8DC; }
    QLabel[role="section"][calculator="true"] { color: #1565C0; }
    QFrame[role="result"] { background: #F0FFFF; border: 1px solid #B2DFDB; border-radius: 3px; }
  )");
}

QString FilledBox(const QString& name, QRgb fill) {
  // The selector limits the rule to the widget whose object name is name. QColor::name() gives
  // #rrggbb, so fill's alpha byte is dropped: 0xFFE0E0E0 becomes #e0e0e0.
  return QStringLiteral("#%1 { background: %2; border-radius: 3px; }").arg(name, QColor::fromRgba(fill).name());
}

QString Swatch(const QString& name, QRgb fill) {
  // This uses the same colour conversion as FilledBox. The grey frame keeps a light fill such as
  // EmptyBox visible against the light bottom panel.
  return QStringLiteral("#%1 { background: %2; border: 1px solid #C0C0C0; }").arg(name, QColor::fromRgba(fill).name());
}

QString TextColor(QRgb color, bool bold) {
  // These are bare declarations with no selector, meant for a widget's own sheet. The transparent
  // background lets the parent's ground show behind the text.
  return QStringLiteral("color: %1; font-weight: %2; background: transparent;")
      .arg(QColor::fromRgba(color).name(), bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

void SetRole(QWidget* widget, const char* role) {
  // A const char* becomes a string property, which is what the quoted [role="..."] selectors
  // compare against.
  widget->setProperty("role", role);
  // Unpolishing before polishing makes the style drop the old rule and re-evaluate the selectors
  // against the new property.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

void StyleDropDownLists(QWidget* root) {
  // Each delegate is parented to its box, so it is deleted along with that box.
  for (QComboBox* box : root->findChildren<QComboBox*>()) box->setItemDelegate(new QStyledItemDelegate(box));
}

void SetStyleSheet(QWidget* widget, const QString& styleSheet) {
  // The comparison is on the exact text, so a sheet with the same rules but different spacing is
  // still applied again.
  if (widget->styleSheet() != styleSheet) widget->setStyleSheet(styleSheet);
}

}  // namespace WindowStyle
