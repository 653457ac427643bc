#pragma once

#include "tools/skin/Painter.h"
#include "tools/skin/Surface.h"

namespace zelk::skin {

// Linear controls: slider caps that travel over the slots printed on the panel, the slide
// switches, the horizontal toggle, the voice-mode button column and the view selector.
class SliderArt {
public:
  // Vertical cap strip: frame 1 has the cap at the bottom, the last frame at the top.
  static Surface VerticalSlider(int width, int height, int frames);
  // Horizontal cap strip: frame 1 has the cap at the left.
  static Surface HorizontalSlider(int width, int height, int frames);
  // The loose slider cap picture (21 x 24).
  static Surface LooseCap();
  // Slide switch housing with its block at the bottom (frame 1) or the top (frame 2).
  static Surface SlideSwitch(int width, int height);
  // Horizontal two-position toggle, 32 x 12 per frame: off at the left, on at the right.
  static Surface Toggle();
  // Eight stacked mode buttons, 28 x 112 per frame; frame k lights button k from the top.
  static Surface ModeColumn();
  // View selector, 40 x 28 per frame: size half and keyboard half, in the editor's view order.
  static Surface ViewSelector();
};

}  // namespace zelk::skin
