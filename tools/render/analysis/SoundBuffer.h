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

  double SampleRate() const { return mSampleRate; }
  int64_t Frames() const { return static_cast<int64_t>(mLeft.size()); }
  double Seconds() const { return static_cast<double>(mLeft.size()) / mSampleRate; }
  const std::vector<float>& Left() const { return mLeft; }
  const std::vector<float>& Right() const { return mRight; }

private:
  double mSampleRate;
  int32_t mChannels;
  std::vector<float> mLeft;
  std::vector<float> mRight;
};

}  // namespace zelk::render
