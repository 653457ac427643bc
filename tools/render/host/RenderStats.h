#pragma once

#include <cstdint>

namespace zelk::render {

// What one render produced, for the summary line.
struct RenderStats {
  int64_t frames = 0;
  double sampleRate = 0;
  int32_t channels = 0;
  double peak = 0;             // linear, over all channels
  double rms = 0;              // linear, over all channels
  double loudnessLufs = 0;     // integrated, BS.1770; minus infinity for silence
  double loudnessRangeLu = 0;  // EBU R 128 loudness range
  double truePeak = 0;         // linear, 4 x oversampled
  double wallSeconds = 0;
  bool interrupted = false;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
  double RealtimeFactor() const { return wallSeconds > 0 ? Seconds() / wallSeconds : 0; }
};

}  // namespace zelk::render
