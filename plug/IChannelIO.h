#pragma once

#include "plug/HeapBuffer.h"

namespace zelk::plug {

// One legal channel configuration: input and output counts.
struct IChannelIO {
  int nIn;
  int nOut;
};

// One input of the plug-in: its entry in the input table and its scratch buffer, which a
// disconnected input reads and which holds converted samples in float mode.
struct IInputChannel {
  bool connected = false;
  double** slot = nullptr;
  HeapArray<double> scratch{4096};
};

// One output: its entry in the output table, the host's float array of the current float
// block, and the scratch buffer a disconnected output (or float mode) renders into.
struct IOutputChannel {
  bool connected = false;
  double** slot = nullptr;
  float* hostDestination = nullptr;
  HeapArray<double> scratch{4096};
};

}  // namespace zelk::plug
