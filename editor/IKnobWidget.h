#pragma once

#include "graphics/ISkinBitmap.h"
#include "graphics/IWidget.h"

namespace zelk::editor {

// A knob drawn from a frame strip and turned by dragging: with gearing g a drag of g box
// heights (or widths) takes it across its whole range.
class IKnobWidget : public graphics::IWidget {
public:
  IKnobWidget(plug::IPlugBase* plug, int x, int y, int paramIndex,
              const graphics::ISkinBitmap& strip, bool horizontal = false,
              double gearing = kGearing);

  void DragTo(int x, int y, int dx, int dy, const graphics::IMouseState& mouse) override;
  bool Paint(graphics::IGraphicsCore* core) override;

  static constexpr double kGearing = 6.0;

  int horizontal;
  double gearing;
  graphics::ISkinBitmap strip;

protected:
  // The change of value a drag by (dx, dy) asks for.
  double DragDelta(int dx, int dy) const;
};

}  // namespace zelk::editor
