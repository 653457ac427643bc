/*
 * Paints a sound as a waveform above a spectrogram on one time axis. Draw splits the area, leaves
 * room for labels if axes are wanted, and calls DrawWave, DrawSpectrum and DrawAxes in that order,
 * as the grid lines go over the spectrum. The spectrogram comes from the caller; SpectrogramFor
 * makes one whose hop is about one pixel column. Both panels and the axes take the same
 * spanSeconds, which keeps them aligned.
 */
#include "tools/render/cli/SoundPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/kit/KitBitmap.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitFill.h"
#include "tools/render/analysis/SoundBuffer.h"
#include "tools/render/analysis/Spectrogram.h"
#include "tools/render/cli/PixelFont.h"

using zelk::graphics::KitBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk::render {

namespace {

constexpr uint32_t kBackground = 0xFF101418;
constexpr uint32_t kWaveBackground = 0xFF181E24;
constexpr uint32_t kLeftColour = 0xFF4FC3F7;
constexpr uint32_t kRightColour = 0xFFFFB74D;
constexpr uint32_t kCentreLine = 0xFF37474F;
constexpr uint32_t kAxisColour = 0xFFB0BEC5;
constexpr uint32_t kGridColour = 0xFF455A64;
// Frames of 85 ms (4096 points at 48 kHz) tell the partials of low notes apart.
constexpr double kSpectrumSeconds = 4096 / 48000.0;
constexpr int kAxisLeft = 26;    // room for "10k"
constexpr int kAxisBottom = 12;  // ticks and seconds
constexpr double kMostTimeLabels = 14;

struct Stop {
  double at;
  int r, g, b;
};
// The positions must rise strictly from 0 to 1: HeatColour searches them in this order and divides
// by the gap between neighbours.
constexpr Stop kHeat[] = {
    {0.00, 6, 6, 16},     {0.25, 40, 20, 110},  {0.50, 150, 30, 120},
    {0.72, 240, 100, 30}, {0.90, 255, 220, 80}, {1.00, 255, 255, 240},
};

void Fill(KitBitmap* bitmap, int x, int y, int w, int h, uint32_t colour, float alpha = 1.0f) {
  kit::FillRect(bitmap, x, y, w, h, colour, alpha, kit::kModeCopy);
}

// Each column is a bar from its lowest to its highest sample. The right channel is painted over
// the left at alpha 0.55, so the left still shows through.
void DrawWave(KitBitmap* bitmap, const SoundPlot::Area& area, const SoundBuffer& sound,
              double spanSeconds) {
  Fill(bitmap, area.x, area.y, area.width, area.height, kWaveBackground);
  const int middle = area.y + area.height / 2;
  Fill(bitmap, area.x, middle, area.width, 1, kCentreLine);
  const double half = (area.height - 1) / 2.0;
  const double framesPerColumn = spanSeconds * sound.SampleRate() / area.width;
  const std::vector<float>* channels[2] = {&sound.Left(), &sound.Right()};
  const uint32_t colours[2] = {kLeftColour, kRightColour};
  const float alphas[2] = {1.0f, 0.55f};
  for (int c = 0; c < 2; ++c) {
    const std::vector<float>& samples = *channels[c];
    for (int column = 0; column < area.width; ++column) {
      // Neighbouring ranges overlap, so no frame between them is skipped, and a column narrower
      // than a frame still gets one. At 2.5 frames a column, column 1 takes frames 2 to 5; at 0.5,
      // column 0 takes frame 0.
      const auto first = static_cast<std::size_t>(column * framesPerColumn);
      const auto last =
          std::min(samples.size(), static_cast<std::size_t>((column + 1) * framesPerColumn) + 1);
      if (first >= last) break;
      // Starting from 0 makes each bar touch the centre line and gives silence a bar one pixel
      // high.
      float low = 0;
      float high = 0;
      for (std::size_t i = first; i < last; ++i) {
        // Samples that are not finite are left out of the picture.
        if (!std::isfinite(samples[i])) continue;
        low = std::min(low, samples[i]);
        high = std::max(high, samples[i]);
      }
      const int top = middle - static_cast<int>(std::lround(std::min(high, 1.0f) * half));
      const int bottom = middle - static_cast<int>(std::lround(std::max(low, -1.0f) * half));
      Fill(bitmap, area.x + column, top, 1, bottom - top + 1, colours[c], alphas[c]);
    }
  }
}

double TopHz(const SoundBuffer& sound) {
  return std::min(SoundPlot::kHighestHz, sound.SampleRate() / 2);
}

// Frequency of a row, 0 at the top.
double RowHz(int row, int height, double topHz) {
  // Half a row is added to take its middle: of 100 rows, the top one gets 0.995 and the bottom one
  // 0.005. The power then puts equal ratios between rows.
  const double fraction = 1.0 - (row + 0.5) / height;
  return SoundPlot::kLowestHz * std::pow(topHz / SoundPlot::kLowestHz, fraction);
}

void DrawSpectrum(KitBitmap* bitmap, const SoundPlot::Area& area, const SoundBuffer& sound,
                  const Spectrogram& spectrogram, double spanSeconds) {
  Fill(bitmap, area.x, area.y, area.width, area.height, SoundPlot::HeatColour(SoundPlot::kDarkDb));
  const double topHz = TopHz(sound);
  const double halfRow = std::pow(topHz / SoundPlot::kLowestHz, 0.5 / area.height);
  // Each row shows the loudest bin between its edges, or the nearest one where a row is
  // narrower than a bin.
  std::vector<int> lowBin(area.height), highBin(area.height);
  const int last = spectrogram.Bins() - 1;
  for (int row = 0; row < area.height; ++row) {
    const double hz = RowHz(row, area.height, topHz);
    // One row reaches from hz / halfRow to hz * halfRow, so neighbours meet. With bins 10 Hz
    // apart, a row from 96 to 127 Hz takes bins 10 to 13, and one from 101 to 103 Hz just bin 10.
    // Bin 0, the constant part, is left out; last must be at least 1 for the clamp.
    lowBin[row] =
        std::clamp(static_cast<int>(std::lround(hz / halfRow / spectrogram.BinHz(1))), 1, last);
    highBin[row] = std::clamp(static_cast<int>(std::lround(hz * halfRow / spectrogram.BinHz(1))),
                              lowBin[row], last);
  }
  // Pixels are written straight into the bitmap's rows below, without FillRect, so the loops must
  // stay inside it: an area at x = -5 starts at column 5.
  const int firstColumn = std::max(0, -area.x);
  const int columns = std::min(area.width, bitmap->Width() - area.x);
  const int firstRow = std::max(0, -area.y);
  const int rows = std::min(area.height, bitmap->Height() - area.y);
  for (int column = firstColumn; column < columns; ++column) {
    const double seconds = (column + 0.5) * spanSeconds / area.width;
    // The frame nearest the column's middle: with 10 s over 500 columns and a hop of 0.05 s,
    // column 7 is at 0.15 s and shows frame 3. Past the last frame the dark fill stays.
    const long frame = std::lround(seconds / spectrogram.HopSeconds());
    if (frame >= spectrogram.Frames()) break;
    for (int row = firstRow; row < rows; ++row) {
      double power = 0;
      for (int bin = lowBin[row]; bin <= highBin[row]; ++bin) {
        power = std::max(power, spectrogram.Power(static_cast<int>(frame), bin));
      }
      bitmap->Row(area.y + row)[area.x + column] =
          SoundPlot::HeatColour(Spectrogram::Decibels(power));
    }
  }
}

std::string HzLabel(double hz) {
  return hz >= 1000 ? std::to_string(static_cast<int>(hz / 1000)) + "k"
                    : std::to_string(static_cast<int>(hz));
}

void DrawAxes(KitBitmap* bitmap, const SoundPlot::Area& wave, const SoundPlot::Area& spectrum,
              const SoundBuffer& sound, double spanSeconds) {
  const double topHz = TopHz(sound);
  for (double hz : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
    if (hz > topHz) break;
    const double fraction =
        std::log(hz / SoundPlot::kLowestHz) / std::log(topHz / SoundPlot::kLowestHz);
    const int y = spectrum.y + spectrum.height - 1 -
                  static_cast<int>(std::lround(fraction * (spectrum.height - 1)));
    Fill(bitmap, spectrum.x - 4, y, 4, 1, kAxisColour);
    // Faint lines across, so a partial's frequency can be read off.
    Fill(bitmap, spectrum.x, y, spectrum.width, 1, kGridColour, 0.35f);
    // The top is kept for the unit.
    if (y - 3 < spectrum.y + PixelFont::kGlyphHeight + 2) continue;
    const std::string label = HzLabel(hz);
    PixelFont::Draw(bitmap, spectrum.x - 6 - PixelFont::Width(label), y - 3, label, kAxisColour);
  }
  PixelFont::Draw(bitmap, spectrum.x - kAxisLeft + 1, spectrum.y + 1, "Hz", kAxisColour);
  PixelFont::Draw(bitmap, wave.x - kAxisLeft + 1, wave.y + wave.height / 2 - 3, "wav", kAxisColour);
  // The finest step that keeps the labels apart.
  double step = 0.1;
  // A span of 30 s would need 15 steps of 2 s, so the step becomes 5 s. Spans beyond 8400 s keep
  // 600 s and get more labels.
  for (double candidate : {0.1, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 30.0, 60.0, 120.0, 300.0, 600.0}) {
    step = candidate;
    if (spanSeconds / step <= kMostTimeLabels) break;
  }
  const int axisY = spectrum.y + spectrum.height;
  Fill(bitmap, spectrum.x, axisY, spectrum.width, 1, kAxisColour);
  // Multiplying instead of adding up keeps rounding errors from growing, and the 1e-9 saves a last
  // tick that lands a hair past the end.
  for (int i = 0; i * step <= spanSeconds + 1e-9; ++i) {
    const double t = i * step;
    const int x =
        spectrum.x + static_cast<int>(std::lround(t / spanSeconds * (spectrum.width - 1)));
    Fill(bitmap, x, axisY, 1, 3, kAxisColour);
    char label[16];
    std::snprintf(label, sizeof label, "%g", t);
    std::string text = label;
    if (i == 0) text += " s";
    const int width = PixelFont::Width(text);
    // Labels are centred on their ticks, but the first starts at its own, and one that would pass
    // the right edge is pushed left.
    PixelFont::Draw(bitmap,
                    std::min(x - (i == 0 ? 0 : width / 2), spectrum.x + spectrum.width - width),
                    axisY + 4, text, kAxisColour);
  }
}

}  // namespace

uint32_t SoundPlot::HeatColour(double db) {
  const double at = std::clamp((db - kDarkDb) / (kBrightDb - kDarkDb), 0.0, 1.0);
  int i = 1;
  while (i < static_cast<int>(std::size(kHeat)) - 1 && kHeat[i].at < at) ++i;
  const Stop& a = kHeat[i - 1];
  const Stop& b = kHeat[i];
  // For example, 0.61 lies between the stops 0.50 and 0.72, so f is 0.5 and the colour is 195, 65,
  // 75.
  const double f = (at - a.at) / (b.at - a.at);
  const auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
  return kit::Pack(255, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

// 30 s at 48 kHz over 1184 columns gives a hop of 1216 frames. The hop is at least 1, even when
// the sound has fewer frames than columns.
Spectrogram SoundPlot::SpectrogramFor(const SoundBuffer& sound, double spanSeconds, int width) {
  const double framesPerColumn = spanSeconds * sound.SampleRate() / std::max(width, 1);
  return Spectrogram(sound, Spectrogram::SizeFor(kSpectrumSeconds, sound.SampleRate()),
                     std::max(1, static_cast<int>(std::lround(framesPerColumn))));
}

void SoundPlot::Draw(KitBitmap* bitmap, const Area& area, const SoundBuffer& sound,
                     const Spectrogram& spectrogram, double spanSeconds, double waveShare,
                     bool axes) {
  Fill(bitmap, area.x, area.y, area.width, area.height, kBackground);
  const int left = axes ? kAxisLeft : 0;
  const int bottom = axes ? kAxisBottom : 0;
  const int inner = area.height - bottom;
  // With axes, 490 rows and a share of 0.3, 478 rows lie above the time axis: 143 for the wave,
  // one as a gap and 334 for the spectrum.
  const int waveHeight = std::max(3, static_cast<int>(std::lround(inner * waveShare)));
  const Area wave{area.x + left, area.y, area.width - left, waveHeight};
  const Area spectrum{area.x + left, area.y + waveHeight + 1, area.width - left,
                      inner - waveHeight - 1};
  // Leaves the plain background when there is no room or no time span; the drawing below divides
  // by width, height and span.
  if (wave.width <= 0 || spectrum.height <= 0 || spanSeconds <= 0) return;
  DrawWave(bitmap, wave, sound, spanSeconds);
  DrawSpectrum(bitmap, spectrum, sound, spectrogram, spanSeconds);
  if (axes) DrawAxes(bitmap, wave, spectrum, sound, spanSeconds);
}

}  // namespace zelk::render
