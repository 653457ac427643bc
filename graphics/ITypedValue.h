#pragma once

namespace zelk::plug {
class IParamDef;
}  // namespace zelk::plug

namespace zelk::graphics {

// What a text typed into (or picked from) the text-entry popup means for a parameter, as a
// normalised value. A parameter with value texts takes the value whose text matches exactly
// (case included) and 0 when none does; any other parameter reads the leading decimal number
// of the text, 0 when there is none. The plain value is then limited to the parameter's range
// and shaped by its curve.
double TypedTextToNormalized(const plug::IParamDef& param, const char* text);

// The leading decimal number of a text: optional blanks and sign, digits with an optional
// fraction and exponent; 0 when the text does not start with one. Independent of the locale.
double LeadingNumber(const char* text);

}  // namespace zelk::graphics
