#pragma once

#include <cstdint>

namespace zelk::render {

// What one render produced, for the summary line.
struct RenderStats {
  int64_t frames = 0;
  double sampleRate = 0;
  int32_t channels = 0;
  double peak = 0;  // linear, over all channels
  double rms = 0;   // linear, over all channels
  double wallSeconds = 0;
  bool interrupted = false;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
  double RealtimeFactor() const { return wallSeconds > 0 ? Seconds() / wallSeconds : 0; }
};

}  // namespace zelk::render
