#pragma once

namespace zelk::engine {

// What the engine is prepared for: the sample rate and the longest block it will be asked for,
// and how many times the host's rate that is when it renders oversampled (the parameter
// smoothers then step that many times less often, so they glide in the same time).
struct EngineContext {
  double sampleRate = 44100.0;
  int maxBlockFrames = 0;
  int oversampling = 1;
};

}  // namespace zelk::engine
