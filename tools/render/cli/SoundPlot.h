#pragma once

#include <cstdint>

namespace zelk::graphics {
class KitBitmap;
}  // namespace zelk::graphics

namespace zelk::render {

class SoundBuffer;
class Spectrogram;

// Draws a render as its waveform over its spectrogram: time runs left to right over a given
// span, frequency bottom to top on a log scale from 20 Hz to 20 kHz (or half the sample
// rate), power in colour from -100 dB (dark) to -10 dB (white) against a full-scale sine.
// The waveform shows each column's range of the left channel with the right channel over it,
// so stereo differences show as a second colour.
class SoundPlot {
public:
  struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  static constexpr double kLowestHz = 20;
  static constexpr double kHighestHz = 20000;
  static constexpr double kDarkDb = -100;
  static constexpr double kBrightDb = -10;

  // spectrogram: the sound's (see SpectrogramFor), read at the time of each column.
  // waveShare: the part of the height (less the axes) given to the waveform. With axes the
  // plot keeps room for a frequency scale on the left and a time scale in seconds below.
  static void Draw(graphics::KitBitmap* bitmap, const Area& area, const SoundBuffer& sound,
                   const Spectrogram& spectrogram, double spanSeconds, double waveShare, bool axes);

  // A spectrogram with a frame for every column of a plot this wide over spanSeconds.
  static Spectrogram SpectrogramFor(const SoundBuffer& sound, double spanSeconds, int width);

  // The colour of a power in decibels on the spectrogram's scale.
  static uint32_t HeatColour(double db);
};

}  // namespace zelk::render
