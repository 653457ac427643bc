#pragma once

#include <cstdint>

namespace zelk::render {

// Where rendered audio goes, as interleaved frames.
class AudioSink {
public:
  virtual ~AudioSink() = default;
  virtual void Write(const float* interleaved, int64_t frames) = 0;
};

}  // namespace zelk::render
