/*
 * Keeps one parameter's plain value and converts it to and from the host's 0..1 scale and display
 * text. The Define calls all end in DefineDouble, which sets the range, step and decimals that the
 * conversions work from.
 */
#include "plug/IParamDef.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zelk::plug {

static void CopyText(char* dst, const char* src, int maxLen) {
  std::snprintf(dst, static_cast<std::size_t>(maxLen) + 1, "%s", src ? src : "");
}

void IParamDef::DefineDouble(const char* name, double defaultValue, double min, double max,
                             double step, const char* label) {
  if (mKind == kNone) mKind = kDouble;
  CopyText(mName, name, kMaxNameLen);
  CopyText(mLabel, label, kMaxLabelLen);
  mValue = defaultValue;
  mMin = min;
  // The range is at least one step wide, so with a positive step ToNormalized does not divide by
  // zero.
  mMax = max < min + step ? min + step : max;
  mStep = step;
  mDecimals = 0;
  // Counts the decimals needed to print the step, six at most: 0.25 becomes 2.5, then 25, so two.
  for (double s = step; s != std::floor(s) && mDecimals < 6; s *= 10.0) ++mDecimals;
}

void IParamDef::DefineInt(const char* name, double defaultValue, double min, double max,
                          const char* label) {
  // Set before DefineDouble, which would otherwise claim kDouble and so turn off the rounding in
  // SetFromNormalized.
  if (mKind == kNone) mKind = kInt;
  DefineDouble(name, defaultValue, min, max, 1.0, label);
}

void IParamDef::DefineEnum(const char* name, double defaultValue, int count) {
  if (mKind == kNone) mKind = kEnum;
  DefineDouble(name, defaultValue, 0.0, count - 1, 1.0, "");
}

void IParamDef::DefineBool(const char* name, bool defaultValue) {
  if (mKind == kNone) mKind = kBool;
  DefineDouble(name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, "");
  AddValueText(0, "off");
  AddValueText(1, "on");
}

void IParamDef::SetCurve(double exponent) {
  // Zero is ignored because ToNormalized divides by the exponent.
  if (exponent != 0.0) mCurve = exponent;
}

void IParamDef::AddValueText(int value, const char* text) {
  ValueTextEntry entry{};
  entry.value = value;
  CopyText(entry.text, text, kMaxValueTextLen);
  mValueTexts.Add(entry);
}

bool IParamDef::SetValueLimited(double v) {
  if (std::isnan(v)) return false;
  mValue = v < mMin ? mMin : (v > mMax ? mMax : v);
  return true;
}

// With a range of 0 to 100 and a curve of 2, 25 gives the square root of 0.25, which is 0.5;
// FromNormalized squares that and returns 25.
double IParamDef::ToNormalized(double v) const {
  if (v < mMin) v = mMin;
  if (v > mMax) v = mMax;
  return std::pow((v - mMin) / (mMax - mMin), 1.0 / mCurve);
}

double IParamDef::FromNormalized(double x) const {
  return mMin + std::pow(x, mCurve) * (mMax - mMin);
}

void IParamDef::SetFromNormalized(double x) {
  if (std::isnan(x)) return;
  x = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
  double v = FromNormalized(x);
  // Rounds to the nearest multiple of the step, so 2.6 becomes 3 at step 1. That can pass a
  // maximum that is no such multiple, hence the limit that follows.
  if (mKind != kDouble) v = std::floor(v / mStep + 0.5) * mStep;
  if (v > mMax) v = mMax;
  mValue = v;
}

const char* IParamDef::ValueText(int v) const {
  for (int i = 0; i < mValueTexts.Count(); ++i) {
    if (mValueTexts[i].value == v) return mValueTexts[i].text;
  }
  return "";
}

bool IParamDef::ParseValueText(const char* text, double* value) const {
  if (!text) return false;
  for (int i = 0; i < mValueTexts.Count(); ++i) {
    if (std::strcmp(mValueTexts[i].text, text) == 0) {
      *value = mValueTexts[i].value;
      return true;
    }
  }
  return false;
}

// Truncation toward zero into an int, saturating instead of overflowing.
static int TruncToInt(double v) {
  // The negated comparison lets NaN in here too.
  if (!(v > -2147483648.0)) return std::isnan(v) ? 0 : INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int>(v);
}

void IParamDef::FormatForHost(double x, bool normalized, char* text) const {
  double v = x;
  if (normalized) {
    if (std::isnan(x)) x = 0.0;
    v = FromNormalized(x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x));
  }
  // A fixed text wins over the number and is looked up by the truncated value, so 1.7 shows the
  // text for 1.
  const char* fixed = ValueText(TruncToInt(v));
  if (*fixed) {
    CopyText(text, fixed, kMaxDisplayLen - 1);
  } else if (v == 0.0) {
    CopyText(text, "0", kMaxDisplayLen - 1);
  } else if (mDecimals == 0) {
    std::snprintf(text, kMaxDisplayLen, "%d", TruncToInt(v));
  } else {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", mDecimals);
    std::snprintf(text, kMaxDisplayLen, format, v);
  }
}

}  // namespace zelk::plug
