#pragma once
// JMA records as JSON objects, for the history's blobs. Reading is forgiving: a missing or mistyped
// member leaves the field at its default, so a damaged blob yields a partly empty record, never a fault.

#include <QJsonObject>
#include <QString>

#include "JmaEvent.h"
#include "JmaRecords.h"

// The type of a code written by JmaTypeCode ("VXSE53"); Other for anything else.
TJmaType JmaTypeOfCode(const QString& code);

QJsonObject JmaDocumentToJson(const TJmaDocument& doc);
TJmaDocument JmaDocumentFromJson(const QJsonObject& json);

// The details of an event only (its intensity tree, tsunami items and comments); the summary has columns.
QJsonObject JmaEventDetailsToJson(const TJmaEvent& event);
void ReadJmaEventDetails(const QJsonObject& json, TJmaEvent& event);
