#pragma once

#include <array>

// Which parameter each MIDI controller sets directly (-1 for none).
class ControllerMap {
public:
  ControllerMap();

  // controller 0..127.
  int ParamFor(int controller) const { return mParams[controller & 0x7F]; }

private:
  std::array<int, 128> mParams;
};
