#pragma once

#include "graphics/IRgba.h"
#include "graphics/IWidget.h"

namespace zelk::standalone {

// A box of one colour under the other widgets of a window drawn by this program.
class FilledBox : public graphics::IWidget {
public:
  FilledBox(plug::IPlugBase* plug, const graphics::IBox& box, const graphics::IRgba& colour)
      : graphics::IWidget(plug, box, -1, graphics::IBlend{}), mColour(colour) {}

  bool Paint(graphics::IGraphicsCore* core) override;
  void PressAt(int, int, const graphics::IMouseState&) override {}
  void WheelAt(int, int, const graphics::IMouseState&, int) override {}

private:
  graphics::IRgba mColour;
};

}  // namespace zelk::standalone
