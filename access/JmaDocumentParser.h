#pragma once
// One of JMA's earthquake or tsunami XML documents as a plain record.

#include <QByteArray>
#include <QString>

#include "JmaRecords.h"

// JMA's largest earthquake document is some 400 KB; the cap only bounds what a hostile body can cost.
inline constexpr qsizetype MaxJmaDocumentBytes = 4 * 1024 * 1024;

// Control, Head and, for the types of JmaTypeOfTitle, Body; a document of another type keeps only
// Control and Head. Missing or unreadable parts are left neutral (empty text, absent number, time 0).
// False with a short reason ("not XML", "DTD refused", "too deep", "wrong namespace", "too large",
// "no Report", ...) when the envelope is unusable; doc is then empty.
bool ParseJmaDocument(const QByteArray& xml, TJmaDocument& doc, QString& error);
