#pragma once

namespace zelk::graphics {

// Buttons and modifier keys at the time of a pointer event.
struct IMouseState {
  bool left = false;
  bool right = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

}  // namespace zelk::graphics
