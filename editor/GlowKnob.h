#pragma once

#include "editor/IKnobWidget.h"

// A big knob with a halo that brightens faster than the knob turns. The widget's box is the
// halo picture's (IKnobWidget's strip holds the halo strip), the hit box the knob picture's.
class GlowKnob : public IKnobWidget {
public:
  // Positions are full-size; at 75 % they are scaled here.
  GlowKnob(IPlugBase* plug, int x, int y, int paramIndex, bool fullSize,
           const ISkinBitmap& glowStrip, const ISkinBitmap& knobStrip);

  bool Paint(IGraphicsCore* core) override;

  static int GlowFrameFor(int frames, double value);
  static int KnobFrameFor(int frames, double value);

  ISkinBitmap knobStrip;
  IBlend glowBlend{IBlend::BlendReplace, 1.0f};
};
