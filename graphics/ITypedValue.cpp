/*
 * Turns typed text into a parameter's normalized value. Parameters with value texts look the text
 * up among them; for others LeadingNumber reads the number at the start and ignores what follows.
 * ToNormalized then maps the result.
 */
#include "graphics/ITypedValue.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "plug/IParamDef.h"

using zelk::plug::IParamDef;

namespace zelk::graphics {

double LeadingNumber(const char* text) {
  if (!text) return 0.0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* start = p;
  const char* end = p;
  while (std::isdigit(static_cast<unsigned char>(*end))) ++end;
  bool digits = end != start;
  if (*end == '.') {
    const char* frac = end + 1;
    while (std::isdigit(static_cast<unsigned char>(*frac))) ++frac;
    // Digits on either side of the point suffice: "5." and ".5" count, "." does not.
    digits = digits || frac != end + 1;
    end = frac;
  }
  if (!digits) return 0.0;
  if (*end == 'e' || *end == 'E') {
    const char* e = end + 1;
    if (*e == '+' || *e == '-') ++e;
    const char* expDigits = e;
    while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
    // An exponent without digits is left out, so "3e" reads as 3.
    if (e != expDigits) end = e;
  }
  double value = 0.0;
  // The sign was skipped above because from_chars rejects a leading plus.
  const auto result = std::from_chars(start, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond double: a negative exponent means a vanishing number, anything else a huge one,
    // which the parameter's range limit then turns into its top.
    const char* e = start;
    while (e < end && *e != 'e' && *e != 'E') ++e;
    value = (e < end && e[1] == '-') ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

double TypedTextToNormalized(const IParamDef& param, const char* text) {
  double value = 0.0;
  if (param.ValueTextCount() > 0) {
    // Text that matches no value counts as 0.
    if (!param.ParseValueText(text ? text : "", &value)) value = 0.0;
  } else {
    value = LeadingNumber(text);
  }
  return param.ToNormalized(value);
}

}  // namespace zelk::graphics
