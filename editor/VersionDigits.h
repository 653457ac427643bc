#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

// The plug-in's version drawn as major.minor.patch with two digits each for minor and patch
// (1.02.01). It does not react to the mouse.
class VersionDigits : public IWidget {
public:
  static constexpr int kDotFrame = 12;

  VersionDigits(IPlugBase* plug, const IBox& box, int spacing, const ISkinBitmap& strip);

  bool Paint(IGraphicsCore* core) override;

  // The strip frames of the seven glyphs, left to right.
  void Glyphs(int frames[7]) const;

  int spacing;
  ISkinBitmap strip;
  int major;
  int minorTens;
  int minorOnes;
  int patchTens;
  int patchOnes;
};
