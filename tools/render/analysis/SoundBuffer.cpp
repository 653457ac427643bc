/*
 * Splits interleaved frames into two arrays of equal length, appending on each call, so a render
 * can arrive in blocks of varying size.
 */
#include "tools/render/analysis/SoundBuffer.h"

namespace zelk::render {

SoundBuffer::SoundBuffer(double sampleRate, int32_t channels)
    : mSampleRate(sampleRate), mChannels(channels) {}

void SoundBuffer::Write(const float* interleaved, int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    const float* frame = interleaved + i * mChannels;
    mLeft.push_back(frame[0]);
    mRight.push_back(mChannels > 1 ? frame[1] : frame[0]);
  }
}

}  // namespace zelk::render
