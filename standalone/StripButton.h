#pragma once

#include <functional>
#include <string>

#include "graphics/IWidget.h"

namespace zelk::standalone {

// A labelled button of the program strip; the action runs on the strip's window thread when
// the left button is released over it.
class StripButton : public IWidget {
public:
  StripButton(IPlugBase* plug, const IBox& box, std::string label, std::function<void()> action);

  bool Paint(IGraphicsCore* core) override;
  void PressAt(int x, int y, const IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  // A quick second click is a second press.
  void DoubleClickAt(int x, int y, const IMouseState& mouse) override { PressAt(x, y, mouse); }
  void WheelAt(int, int, const IMouseState&, int) override {}

private:
  std::string mLabel;
  std::function<void()> mAction;
  bool mPressed = false;
};

}  // namespace zelk::standalone
