/*
 * Draws the picture of a finished render. ReadAudio loads the whole file into a SoundBuffer, chunk
 * by chunk; Write measures peak and RMS over both channels, puts them in a heading, lets SoundPlot
 * draw the waveform and spectrogram below it, and hands the bitmap to PngFile. The audio must be
 * complete before Write is called, since it is read back from disk.
 */
#include "tools/render/cli/RenderPlot.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitFill.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "tools/render/analysis/FigureText.h"
#include "tools/render/analysis/SoundBuffer.h"
#include "tools/render/analysis/Spectrogram.h"
#include "tools/render/cli/PixelFont.h"
#include "tools/render/cli/PngFile.h"
#include "tools/render/cli/SoundPlot.h"
#include "tools/render/cli/TempFile.h"
#include "tools/render/host/HostError.h"

using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk::render {

namespace {

constexpr int kHeadingHeight = 22;
constexpr int kMargin = 8;
constexpr int64_t kChunkFrames = 65536;

// The render is read back from path; messages name it as name.
SoundBuffer ReadAudio(const std::string& path, const std::string& name) {
  // libsndfile wants this zeroed before it opens a file for reading.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    throw HostError("cannot read '" + name + "' back to plot it: " + sf_strerror(nullptr));
  }
  // Closes the file on each way out, the throws below included.
  struct Closer {
    SNDFILE* file;
    ~Closer() { sf_close(file); }
  } closer{file};
  if (info.channels < 1 || info.samplerate < 1 || info.frames > RenderPlot::kLongestFrames) {
    throw HostError("'" + name + "' is empty or too long to plot");
  }
  SoundBuffer sound(info.samplerate, info.channels);
  // sf_readf_float counts frames, not samples: 65536 stereo frames need room for 131072 floats.
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
  sf_count_t got = 0;
  while ((got = sf_readf_float(file, chunk.data(), kChunkFrames)) > 0)
    sound.Write(chunk.data(), got);
  if (sound.Frames() == 0) throw HostError("'" + name + "' holds no audio to plot");
  return sound;
}

}  // namespace

void RenderPlot::Write(const std::string& audioPath, const std::string& name, TempFile& png) {
  const SoundBuffer sound = ReadAudio(audioPath, name);
  double peak = 0;
  double sum = 0;
  for (int64_t i = 0; i < sound.Frames(); ++i) {
    const double l = sound.Left()[i];
    const double r = sound.Right()[i];
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
    sum += l * l + r * r;
  }
  // Both channels count, hence the 2: left constant at 0.5 with a silent right gives sqrt(0.25 /
  // 2) = 0.354.
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(sound.Frames())));

  KitMemoryBitmap bitmap(kWidth, kHeight);
  kit::FillRect(&bitmap, 0, 0, kWidth, kHeight, 0xFF0B0E11, 1.0f, kit::kModeCopy);
  const auto slash = name.rfind('/');
  const std::string heading = name.substr(slash == std::string::npos ? 0 : slash + 1) + "   " +
                              FigureText("%.2f", sound.Seconds()) + " s   peak " +
                              DecibelText(peak) + " dBFS   RMS " + DecibelText(rms) + " dBFS";
  PixelFont::Draw(&bitmap, kMargin, kMargin, PixelFont::Fit(heading, kWidth - 2 * kMargin),
                  0xFFE0E0E0);
  // 1184 x 490 pixels: the heading takes 22 rows off the top, and a margin of 8 comes off the
  // other sides.
  const SoundPlot::Area area{kMargin, kHeadingHeight, kWidth - 2 * kMargin,
                             kHeight - kHeadingHeight - kMargin};
  SoundPlot::Draw(&bitmap, area, sound,
                  SoundPlot::SpectrogramFor(sound, sound.Seconds(), area.width), sound.Seconds(),
                  0.3, true);
  PngFile::Write(png, bitmap);
}

}  // namespace zelk::render
