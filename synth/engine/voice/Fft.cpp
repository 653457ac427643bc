#include "synth/engine/voice/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace zelk::engine {

namespace {

// exp(-2 pi i k / kMaxSize) for k < kMaxSize / 2; smaller sizes take every stride-th entry, so
// every twiddle comes straight from cos and sin instead of an accumulated recurrence.
struct Twiddles {
  std::vector<double> cosine, sine;

  Twiddles() : cosine(Fft::kMaxSize / 2), sine(Fft::kMaxSize / 2) {
    for (int k = 0; k < Fft::kMaxSize / 2; ++k) {
      const double angle = 2.0 * std::numbers::pi * k / Fft::kMaxSize;
      cosine[k] = std::cos(angle);
      sine[k] = -std::sin(angle);
    }
  }
};

const Twiddles& SharedTwiddles() {
  static const Twiddles twiddles;
  return twiddles;
}

bool IsSupportedSize(int size) {
  return size >= Fft::kMinSize && size <= Fft::kMaxSize && (size & (size - 1)) == 0;
}

void BitReverse(double* data, int size) {
  for (int i = 1, j = 0; i < size; ++i) {
    int bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(data[2 * i], data[2 * j]);
      std::swap(data[2 * i + 1], data[2 * j + 1]);
    }
  }
}

}  // namespace

bool Fft::Transform(double* data, int size, bool inverse) {
  if (!IsSupportedSize(size)) return false;
  const Twiddles& tw = SharedTwiddles();
  const double sign = inverse ? -1.0 : 1.0;

  BitReverse(data, size);
  for (int half = 1; half < size; half <<= 1) {
    const int stride = kMaxSize / (2 * half);
    // Twiddle-major: each twiddle is read once per stage, not once per butterfly.
    for (int k = 0; k < half; ++k) {
      const double wr = tw.cosine[k * stride];
      const double wi = sign * tw.sine[k * stride];
      for (int start = 0; start < size; start += 2 * half) {
        double* a = data + 2 * (start + k);
        double* b = data + 2 * (start + k + half);
        const double br = b[0] * wr - b[1] * wi;
        const double bi = b[0] * wi + b[1] * wr;
        b[0] = a[0] - br;
        b[1] = a[1] - bi;
        a[0] += br;
        a[1] += bi;
      }
    }
  }
  return true;
}

}  // namespace zelk::engine
