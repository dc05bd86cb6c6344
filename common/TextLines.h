#pragma once
// Text read as lines and written back with CR LF after every line.

#include <QByteArray>
#include <QString>
#include <QStringList>

// UTF-8 bytes as text, a leading byte-order mark skipped.
QString DecodeUtf8Text(const QByteArray& bytes);
// Lines split at CR LF, CR or LF; a final line break does not add an empty line.
QStringList SplitLines(const QString& text);
// Every line followed by CR LF, the last one included.
QString JoinLines(const QStringList& lines);
// SplitLines then JoinLines.
QString NormaliseLineBreaks(const QString& text);
// Blanks and control characters trimmed from both ends.
QString TrimControls(const QString& text);
