#pragma once

namespace zelk::engine {

// In-place complex FFT on interleaved (real, imaginary) doubles. Input and output are both in
// natural order; neither direction scales. Forward uses exp(-2 pi i jk / size).
class Fft {
public:
  static constexpr int kMinSize = 2;
  static constexpr int kMaxSize = 32768;

  // Returns false and leaves the data untouched when size is not a power of two in
  // [kMinSize, kMaxSize].
  static bool Transform(double* data, int size, bool inverse);
};

}  // namespace zelk::engine
