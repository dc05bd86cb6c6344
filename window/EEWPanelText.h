#pragma once
// What the warning panel shows of a report, free of widgets: the thirteen rows of the detail grid, the
// layout state that keeps the overlays away from the epicentre, and the summary line.

#include <QString>
#include <QStringList>

#include "Records.h"

inline constexpr int EEWRowCount = 13;
inline constexpr int EEWMagnitudeRow = 11;
inline constexpr int EEWMaxShindoRow = 12;

// The captions of the rows, in row order.
QStringList EEWCaptions();
// The values of the rows, in row order; texts from the report shown as plain one-line text.
QStringList EEWValues(const TEEWRec& rec);
// 0, 2 or 3 when the epicentre lies in the north-western, south-western or south-eastern box, else 1.
int LayoutStateForEpicenter(TPointF epicenter);
// A report's text made safe to show on one line: control characters and line breaks become blanks.
QString OneLineText(const QString& text);
// "警報 第4報 茨城県南部 深さ10km" (or "予報", "訓練", "取消"), for the warning page's first line.
QString EEWSummary(const TEEWRec& rec);
