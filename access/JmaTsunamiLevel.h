#pragma once
// JMA's tsunami categories ranked by severity, with the names and colours the window shows for them.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "JmaRecords.h"

enum class TJmaTsunamiLevel { None, Forecast, Advisory, Warning, MajorWarning };

// 53/52 MajorWarning, 51 Warning, 62 Advisory, 71/72/73 Forecast; the lifting codes 50/60, "00" and
// unknown codes are None.
TJmaTsunamiLevel JmaTsunamiLevelOfCode(const QString& code);
// "大津波警報", "津波警報", "津波注意報", "津波予報", or "" for None.
QString JmaTsunamiLevelName(TJmaTsunamiLevel level);
// JMA's own colours: purple, red, yellow, light blue; transparent for None.
QColor JmaTsunamiColor(TJmaTsunamiLevel level);
// Whether a region at this level must be told to act (an advisory or more).
inline bool JmaTsunamiLevelInForce(TJmaTsunamiLevel level) { return level >= TJmaTsunamiLevel::Advisory; }

// The item's category as shown: from its code where the code is known ("53" 大津波警報, "50" 津波警報解除),
// else the name as written without JMA's "：発表"; "" for "00" (no tsunami) and for items without one.
QString JmaTsunamiCategoryName(const TJmaTsunamiItem& item);
// The distinct category names of the items, most severe first; the lifted ones after the rest.
QStringList JmaTsunamiCategories(const QList<TJmaTsunamiItem>& items);
TJmaTsunamiLevel JmaTsunamiHighestLevel(const QList<TJmaTsunamiItem>& items);
