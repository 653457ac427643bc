#pragma once

#include "editor/IKnobWidget.h"

namespace zelk::editor {

// A big knob with a halo that brightens faster than the knob turns. The widget's box is the
// halo picture's (IKnobWidget's strip holds the halo strip), the hit box the knob picture's.
class GlowKnob : public IKnobWidget {
public:
  // Positions are full-size; at 75 % they are scaled here.
  GlowKnob(plug::IPlugBase* plug, int x, int y, int paramIndex, bool fullSize,
           const graphics::ISkinBitmap& glowStrip, const graphics::ISkinBitmap& knobStrip);

  bool Paint(graphics::IGraphicsCore* core) override;

  static int GlowFrameFor(int frames, double value);
  static int KnobFrameFor(int frames, double value);

  graphics::ISkinBitmap knobStrip;
  graphics::IBlend glowBlend{graphics::IBlend::BlendReplace, 1.0f};
};

}  // namespace zelk::editor
