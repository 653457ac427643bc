#pragma once

#include <functional>
#include <string>

#include "graphics/IWidget.h"

namespace zelk::standalone {

// A labelled button of the program strip; the action runs on the strip's window thread when
// the left button is released over it.
class StripButton : public graphics::IWidget {
public:
  StripButton(plug::IPlugBase* plug, const graphics::IBox& box, std::string label,
              std::function<void()> action);

  bool Paint(graphics::IGraphicsCore* core) override;
  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  // A quick second click is a second press.
  void DoubleClickAt(int x, int y, const graphics::IMouseState& mouse) override {
    PressAt(x, y, mouse);
  }
  void WheelAt(int, int, const graphics::IMouseState&, int) override {}

private:
  std::string mLabel;
  std::function<void()> mAction;
  bool mPressed = false;
};

}  // namespace zelk::standalone
