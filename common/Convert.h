#pragma once
// Text-to-number conversions. Numbers of the resources and of the service always use "." as the
// decimal separator, whatever the user's locale.

#include <QString>
#include <stdexcept>

// The conversion error of the strict conversions.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text as a signed 32-bit integer (decimal, blanks around allowed), or 0.
int StrToIntOrZero(const QString& text);
// The whole text as a finite single-precision number, or 0.
float StrToFloatOrZero(const QString& text);
// Strict forms: raise EConvertError for text that does not convert.
int StrToIntStrict(const QString& text);
double StrToFloatStrict(const QString& text);
// True when the text converts as StrToIntOrZero would; result in value.
bool TryStrToInt(const QString& text, int& value);
bool TryStrToFloat(const QString& text, double& value);
