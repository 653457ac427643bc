#pragma once

#include "graphics/IRgba.h"
#include "graphics/IWidget.h"

namespace zelk::standalone {

// A box of one colour under the other widgets of a window drawn by this program.
class FilledBox : public IWidget {
public:
  FilledBox(IPlugBase* plug, const IBox& box, const IRgba& colour)
      : IWidget(plug, box, -1, IBlend{}), mColour(colour) {}

  bool Paint(IGraphicsCore* core) override;
  void PressAt(int, int, const IMouseState&) override {}
  void WheelAt(int, int, const IMouseState&, int) override {}

private:
  IRgba mColour;
};

}  // namespace zelk::standalone
