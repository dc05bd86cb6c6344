#pragma once
// JMA's Atom feed (eqvol.xml) as the list of documents it offers.

#include <QByteArray>
#include <QString>

#include "JmaRecords.h"

// The feed's real size is some 200 entries in 300 KB; the caps only bound what a hostile feed can cost.
inline constexpr qsizetype MaxJmaFeedBytes = 8 * 1024 * 1024;
inline constexpr int MaxJmaFeedEntries = 20000;

// The feed's time and entries in its order, each address once (the first entry that names it); an
// entry without an http(s) address is left out, and reading stops at MaxJmaFeedEntries. False with a
// short reason ("not XML", "DTD refused", "wrong namespace", ...) when the bytes are no Atom feed.
bool ParseJmaFeed(const QByteArray& xml, TJmaFeed& feed, QString& error);
