/*
 * Feeds interleaved audio to one libebur128 meter and reads three figures back from it. The
 * constructor fixes the channel roles before any frames arrive, Add only accumulates, and each
 * getter turns a library failure into the value for silence.
 */
#include "tools/render/host/LoudnessMeter.h"

#include <ebur128.h>

#include <algorithm>
#include <limits>
#include <new>

namespace zelk::render {

struct LoudnessMeter::State {
  ebur128_state* meter = nullptr;
  ~State() {
    if (meter != nullptr) ebur128_destroy(&meter);
  }
};

LoudnessMeter::LoudnessMeter(int32_t channels, double sampleRate)
    : mState(std::make_unique<State>()), mChannels(channels) {
  ebur128_state*& meter = mState->meter;
  meter = ebur128_init(static_cast<unsigned>(std::max(channels, 1)),
                       static_cast<unsigned long>(sampleRate),
                       EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  if (meter == nullptr) throw std::bad_alloc();
  // One channel heard on two speakers carries twice the energy, so dual mono reads about 3 LU
  // above a single left channel.
  if (channels == 1) {
    ebur128_set_channel(meter, 0, EBUR128_DUAL_MONO);
  } else {
    // Without this the library would by default weigh a third channel as centre and count it.
    for (int32_t c = 2; c < channels; ++c) {
      ebur128_set_channel(meter, static_cast<unsigned>(c), EBUR128_UNUSED);
    }
  }
}

LoudnessMeter::~LoudnessMeter() = default;

// interleaved must hold frames times mChannels floats; zero or negative frames add nothing.
void LoudnessMeter::Add(const float* interleaved, int64_t frames) {
  if (mChannels > 0 && frames > 0) {
    ebur128_add_frames_float(mState->meter, interleaved, static_cast<std::size_t>(frames));
  }
}

double LoudnessMeter::IntegratedLufs() const {
  double lufs = -std::numeric_limits<double>::infinity();
  if (ebur128_loudness_global(mState->meter, &lufs) != EBUR128_SUCCESS) {
    return -std::numeric_limits<double>::infinity();
  }
  return lufs;
}

double LoudnessMeter::RangeLu() const {
  double range = 0;
  if (ebur128_loudness_range(mState->meter, &range) != EBUR128_SUCCESS) return 0;
  return range;
}

double LoudnessMeter::TruePeak() const {
  double largest = 0;
  for (int32_t c = 0; c < std::min(mChannels, 2); ++c) {
    double peak = 0;
    if (ebur128_true_peak(mState->meter, static_cast<unsigned>(c), &peak) == EBUR128_SUCCESS) {
      largest = std::max(largest, peak);
    }
  }
  return largest;
}

}  // namespace zelk::render
