#pragma once

#include <functional>

#include "graphics/IWidget.h"

namespace zelk::standalone {

// Every program slot in columns over the panel, the current one marked; a click loads the
// program under it (an empty slot takes the live sound as a new user program, as a host's
// program change does) and closes the list.
class ProgramListGrid : public graphics::IWidget {
public:
  static constexpr int kColumns = 4;

  ProgramListGrid(plug::IPlugBase* plug, const graphics::IBox& box, std::function<void()> done);

  bool Paint(graphics::IGraphicsCore* core) override;
  void PressAt(int x, int y, const graphics::IMouseState& mouse) override;
  void WheelAt(int, int, const graphics::IMouseState&, int) override {}
  // The slot under a point, -1 for none.
  int SlotAt(int x, int y) const;

private:
  int Rows() const;
  graphics::IBox CellBox(int slot) const;

  std::function<void()> mDone;
};

}  // namespace zelk::standalone
