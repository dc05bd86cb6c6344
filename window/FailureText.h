#pragma once
// A download's failure in the words of the window: the transfer's and the HTTP answer's own English
// texts in Japanese, anything else as it came (cut to a line, so that a hostile answer cannot fill the map).

#include <QString>

QString FailureForUser(const QString& failure);
