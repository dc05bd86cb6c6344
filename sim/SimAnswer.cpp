/*
 * Builds 200 answers and applies transport faults in place: missing and server error replace the
 * whole answer, while slow and truncated only change its delay or how much of the body is sent.
 */
#include "SimAnswer.h"

#include <algorithm>

TAnswer FoundAnswer(QByteArray body, const QString& contentType) {
  TAnswer answer;
  answer.Status = 200;
  answer.Body = std::move(body);
  answer.ContentType = contentType;
  return answer;
}

bool ApplyTransportFault(const TScenarioFault& fault, TAnswer& answer) {
  switch (fault.Kind) {
    case TFaultKind::Missing:
      answer = TAnswer{};
      return true;
    case TFaultKind::ServerError:
      answer = FoundAnswer("Internal Server Error", QStringLiteral("text/plain"));
      answer.Status = 500;
      return true;
    case TFaultKind::Slow:
      answer.DelaySeconds = std::max(answer.DelaySeconds, fault.DelaySeconds);
      return true;
    case TFaultKind::Truncated:
      // Half the body, rounded down: a 5-byte body sends 2 bytes.
      answer.SendBytes = answer.Body.size() / 2;
      return true;
    default:
      return false;
  }
}
