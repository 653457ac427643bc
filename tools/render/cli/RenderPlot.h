#pragma once

#include <cstdint>
#include <string>

namespace zelk::render {

class TempFile;

// The picture of a render (--plot): a heading with the output's name, length, peak and RMS,
// then its waveform over its spectrogram with a time scale in seconds and a log frequency
// scale, drawn from the audio file as written.
class RenderPlot {
public:
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 520;
  // An hour at 48 kHz; a picture of more says nothing and would take the memory of the machine.
  static constexpr int64_t kLongestFrames = 3600 * 48000;

  // Reads the audio at audioPath and writes the PNG into png, naming the render name in the
  // heading; throws HostError.
  static void Write(const std::string& audioPath, const std::string& name, TempFile& png);
};

}  // namespace zelk::render
