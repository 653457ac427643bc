#pragma once

#include <cstdint>
#include <memory>

namespace zelk::render {

// Loudness of a render after ITU-R BS.1770 and EBU R 128, through libebur128: integrated
// loudness, loudness range and true peak (4 x oversampled below 96 kHz). A single channel is
// counted as if it played on both speakers; channels past the second are left out.
class LoudnessMeter {
public:
  LoudnessMeter(int32_t channels, double sampleRate);
  ~LoudnessMeter();
  LoudnessMeter(const LoudnessMeter&) = delete;
  LoudnessMeter& operator=(const LoudnessMeter&) = delete;

  void Add(const float* interleaved, int64_t frames);

  // LUFS; minus infinity for silence or a render shorter than one 400 ms block.
  double IntegratedLufs() const;
  // LU between the 10th and 95th percentiles of the short-term loudness; 0 for short renders.
  double RangeLu() const;
  // Linear, the larger of the channels'.
  double TruePeak() const;

private:
  struct State;  // libebur128's, whose type the header cannot name ahead
  std::unique_ptr<State> mState;
  int32_t mChannels;
};

}  // namespace zelk::render
