#pragma once

#include <cstdint>

#include "plug/HeapBuffer.h"

namespace zelk::plug {

// One automatable parameter: kind, range, plain value, the curve that maps it to the host's
// normalised 0..1 scale, name, unit label and fixed texts for particular values.
class IParamDef {
public:
  enum Kind : int32_t { kNone = 0, kBool = 1, kInt = 2, kEnum = 3, kDouble = 4 };

  static constexpr int kMaxNameLen = 32;
  static constexpr int kMaxLabelLen = 31;
  static constexpr int kMaxValueTextLen = 31;
  // Room a display text needs: the longest value text or a printed double.
  static constexpr int kMaxDisplayLen = 64;

  IParamDef() = default;
  IParamDef(const IParamDef&) = delete;
  IParamDef& operator=(const IParamDef&) = delete;

  void DefineDouble(const char* name, double defaultValue, double min, double max, double step,
                    const char* label);
  void DefineInt(const char* name, double defaultValue, double min, double max, const char* label);
  void DefineEnum(const char* name, double defaultValue, int count);
  void DefineBool(const char* name, bool defaultValue);
  void SetCurve(double exponent);
  void AddValueText(int value, const char* text);

  Kind GetKind() const { return mKind; }
  double Value() const { return mValue; }
  double Min() const { return mMin; }
  double Max() const { return mMax; }
  double Step() const { return mStep; }
  double Curve() const { return mCurve; }
  int Decimals() const { return mDecimals; }
  const char* Name() const { return mName; }
  const char* Label() const { return mLabel; }

  // Plain value limited to the range (no quantising); NaN is refused (false, nothing changes).
  bool SetValueLimited(double v);
  double Normalized() const { return ToNormalized(mValue); }
  double ToNormalized(double v) const;
  // x is limited to 0..1 first; NaN leaves the value as it is.
  void SetFromNormalized(double x);

  int ValueTextCount() const { return mValueTexts.Count(); }
  // Text of the first entry whose value equals v; empty when there is none.
  const char* ValueText(int v) const;
  bool ParseValueText(const char* text, double* value) const;
  // Display text of a plain value, or of a normalised one when normalized is set. text must
  // hold kMaxDisplayLen characters.
  void FormatForHost(double x, bool normalized, char* text) const;

private:
  struct ValueTextEntry {
    int32_t value;
    char text[kMaxValueTextLen + 1];
  };

  double FromNormalized(double x) const;

  Kind mKind = kNone;
  double mValue = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mCurve = 1.0;
  int mDecimals = 0;
  char mName[kMaxNameLen + 1] = {};
  char mLabel[kMaxLabelLen + 1] = {};
  HeapArray<ValueTextEntry> mValueTexts;
};

}  // namespace zelk::plug
