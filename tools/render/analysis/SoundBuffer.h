#pragma once

#include <cstdint>
#include <vector>

#include "tools/render/host/AudioSink.h"

namespace zelk::render {

// A stereo render held in memory. A mono source fills both channels; channels past the second
// are left out.
class SoundBuffer : public AudioSink {
 public:
  SoundBuffer(double sampleRate, int32_t channels);

  void Write(const float* interleaved, int64_t frames) override;

  double SampleRate() const { return sampleRate_; }
  int64_t Frames() const { return static_cast<int64_t>(left_.size()); }
  double Seconds() const { return static_cast<double>(left_.size()) / sampleRate_; }
  const std::vector<float>& Left() const { return left_; }
  const std::vector<float>& Right() const { return right_; }

 private:
  double sampleRate_;
  int32_t channels_;
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace zelk::render
