#pragma once
// The forecast areas of the built-in "AreaList" resource ("code,name,lat,lon" per line, identified by
// their line), reset and sorted every real-time intensity frame.

#include <QString>

#include "Records.h"

TAreaList GetAreaList();
// The areas of a resource text; a line without exactly four fields is skipped but still counts, so an
// area's Index is always its line.
TAreaList ParseAreaList(const QString& text);
void ClearAreaList(TAreaList& list);
// Every area back to zero and the list back to file order.
void ResetAreaList(TAreaList& list);
// Name lists lowest scale first, then the areas highest scale first.
void SortAreaList(TAreaList& list);
