#pragma once
// Which of JMA's documents are worth telling the user at once: an earthquake report whose maximum
// intensity reaches the user's class, a withdrawal of one that was told, a tsunami warning (with the
// warning sound), an advisory, and their lifting. Only fresh documents alert; an exercise or test is
// announced as such and never with a sound.

#include <optional>

#include "AlertEvent.h"
#include "JmaInfo.h"

// reportClass: 1..9 on JMA's intensity ranks (3 is intensity 3, 5 is 5弱, 9 is 7).
std::optional<TAlertEvent> JmaAlertFor(const TJmaInfo& info, int reportClass);
