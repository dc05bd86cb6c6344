#pragma once
// The data built into the program (Qt resources ":/Name"). A missing or empty resource gives
// null or the empty text, never an exception.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

QImage GetBitmapFromResource(const QString& name);
std::unique_ptr<QByteArray> GetStreamFromResource(const QString& name);
// UTF-8 text (byte-order mark skipped) with CR LF after every line.
QString GetStringFromResource(const QString& name);
