#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

// The plug-in's version drawn as major.minor.patch with two digits each for minor and patch
// (1.02.01). It does not react to the mouse.
class VersionDigits : public graphics::IWidget {
public:
  static constexpr int kDotFrame = 12;

  VersionDigits(plug::IPlugBase* plug, const graphics::IBox& box, int spacing,
                const graphics::ISkinBitmap& strip);

  bool Paint(graphics::IGraphicsCore* core) override;

  // The strip frames of the seven glyphs, left to right.
  void Glyphs(int frames[7]) const;

  int spacing;
  graphics::ISkinBitmap strip;
  int major;
  int minorTens;
  int minorOnes;
  int patchTens;
  int patchOnes;
};

}  // namespace zelk::editor
