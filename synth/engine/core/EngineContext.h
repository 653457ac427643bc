#pragma once

namespace zelk::engine {

// What the engine is prepared for: the sample rate and the longest block it will be asked for.
struct EngineContext {
  double sampleRate = 44100.0;
  int maxBlockFrames = 0;
};

}  // namespace zelk::engine
