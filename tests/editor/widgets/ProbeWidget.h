#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/IRgba.h"
#include "graphics/IWidget.h"

namespace zelk::graphics {
class KitMemoryBitmap;
}  // namespace zelk::graphics

namespace zelk {

// A widget that writes every call it receives into a shared log ("name:Press 3,4 L" and so on)
// and paints itself, like the real controls, by blitting a picture: here one of a single colour.

class ProbeWidget : public graphics::IWidget {
public:
  ProbeWidget(plug::IPlugBase* plug, const char* name, const graphics::IBox& box, int paramIndex,
              std::vector<std::string>* log,
              graphics::IRgba colour = graphics::IRgba{255, 200, 40, 40});

  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void ReleaseAt(int x, int y) override;
  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;
  void DoubleClickAt(int x, int y, const graphics::IMouseState& mouse) override;
  void WheelAt(int x, int y, const graphics::IMouseState& mouse, int steps) override;
  void HoverAt(int x, int y, const graphics::IMouseState& mouse) override;
  void HoverEnd() override;
  bool Paint(graphics::IGraphicsCore* core) override;
  ~ProbeWidget() override;

  void SetColour(graphics::IRgba colour);

  std::string name;
  float lastPaintWeight = -1.0f;

private:
  void Note(const std::string& what);
  std::vector<std::string>* mLog;
  std::unique_ptr<graphics::KitMemoryBitmap> mPicture;
};

}  // namespace zelk
