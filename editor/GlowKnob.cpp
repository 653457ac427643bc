/*
 * Draws one value as two pictures: the halo strip blended into the widget's box, then the knob
 * strip inside the smaller hit box. The base class sizes the box from the halo, and the
 * constructor then sets the hit box to one knob frame. Dragging is inherited, so its travel is
 * measured against the halo's height.
 */
#include "editor/GlowKnob.h"

#include <cmath>

#include "editor/EditorScale.h"
#include "graphics/IGraphicsCore.h"

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::ISkinBitmap;
using zelk::plug::IPlugBase;

namespace zelk::editor {

namespace {

// Where the knob picture sits inside the halo picture.
constexpr int kFullKnobLeft = 47, kFullKnobTop = 41;
constexpr int kSmallKnobLeft = 35, kSmallKnobTop = 30;

}  // namespace

GlowKnob::GlowKnob(IPlugBase* plug, int x, int y, int paramIndex, bool fullSize,
                   const ISkinBitmap& glowStrip, const ISkinBitmap& knobStrip)
    : IKnobWidget(plug, ScaleCoordinate(x, fullSize), ScaleCoordinate(y, fullSize), paramIndex,
                  glowStrip),
      knobStrip(knobStrip) {
  const int left = box.left + (fullSize ? kFullKnobLeft : kSmallKnobLeft);
  const int top = box.top + (fullSize ? kFullKnobTop : kSmallKnobTop);
  const int frames = knobStrip.frames > 0 ? knobStrip.frames : 1;
  hitBox = IBox{left, top, left + knobStrip.width, top + knobStrip.height / frames};
}

// With 30 frames, value 0.5 gives 0.42 * 29 + 0.5 = 12.7 and so frame 13, where an even spread
// gives 16. Nothing is clamped here, so the value must be 0..1.
int GlowKnob::GlowFrameFor(int frames, double value) {
  return static_cast<int>(std::pow(value, 1.25) * (frames - 1) + 0.5) + 1;
}

int GlowKnob::KnobFrameFor(int frames, double value) {
  return static_cast<int>((frames - 1) * value + 0.5) + 1;
}

bool GlowKnob::Paint(IGraphicsCore* core) {
  const double v = value;
  const bool glow = core->BlitFrame(strip, box, GlowFrameFor(strip.frames, v), &glowBlend);
  const bool knob = core->BlitFrame(knobStrip, hitBox, KnobFrameFor(knobStrip.frames, v));
  return glow && knob;
}

}  // namespace zelk::editor
