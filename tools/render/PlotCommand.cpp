/*
 * Turns an audio file into one picture. Run calls Execute and translates exceptions into an exit
 * status and a message on err. Execute reads the whole file into a SoundBuffer, measures peak and
 * RMS over it, draws the heading and the plot into a bitmap in memory and writes that as PNG at
 * the end, so a failure before the last step writes no picture.
 */
#include "tools/render/PlotCommand.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitFill.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "tools/render/FigureText.h"
#include "tools/render/HostError.h"
#include "tools/render/PixelFont.h"
#include "tools/render/PngFile.h"
#include "tools/render/RenderCommand.h"
#include "tools/render/SoundBuffer.h"
#include "tools/render/SoundPlot.h"
#include "tools/render/Spectrogram.h"

namespace {

constexpr int kHeadingHeight = 22;
constexpr int kMargin = 8;
constexpr int64_t kChunkFrames = 65536;
// An hour at 48 kHz; a picture of more says nothing and would take the memory of the machine.
constexpr int64_t kLongestFrames = 3600 * 48000;

SoundBuffer ReadAudio(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    // No handle exists after a failed open, so the null argument asks the library for the error of
    // that open.
    throw HostError("cannot read audio file '" + path + "': " + sf_strerror(nullptr));
  }
  // Closes the file on each way out, including the throws below.
  struct Closer {
    SNDFILE* file;
    ~Closer() { sf_close(file); }
  } closer{file};
  if (info.channels < 1 || info.samplerate < 1 || info.frames > kLongestFrames) {
    throw HostError("audio file '" + path + "' is empty or too long to plot");
  }
  SoundBuffer sound(info.samplerate, info.channels);
  // sf_readf_float counts frames, not samples, so the chunk needs room for every channel: 131072
  // floats in stereo.
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
  sf_count_t got = 0;
  while ((got = sf_readf_float(file, chunk.data(), kChunkFrames)) > 0)
    sound.Write(chunk.data(), got);
  if (sound.Frames() == 0) throw HostError("audio file '" + path + "' holds no audio");
  return sound;
}

}  // namespace

PlotCommand::PlotCommand(const std::string& audioPath, const std::string& plotPath,
                         std::ostream& err)
    : audioPath_(audioPath), plotPath_(plotPath), err_(err) {}

int PlotCommand::Run() {
  try {
    Execute();
    return 0;
  } catch (const HostError& error) {
    err_ << "zelk-render: " << error.what() << '\n';
    return RenderCommand::kBadInput;
  } catch (const std::exception& error) {
    err_ << "zelk-render: internal error: " << error.what() << '\n';
    return RenderCommand::kInternalError;
  }
}

void PlotCommand::Execute() {
  const SoundBuffer sound = ReadAudio(audioPath_);
  double peak = 0;
  double sum = 0;
  for (int64_t i = 0; i < sound.Frames(); ++i) {
    const double l = sound.Left()[i];
    const double r = sound.Right()[i];
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
    // Both channels add to one sum, hence the division by twice the frame count: a steady 0.5 on
    // both gives 0.5 per frame, halved to 0.25, and an RMS of 0.5. ReadAudio has refused a sound
    // without frames, so the divisor is not zero.
    sum += l * l + r * r;
  }
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(sound.Frames())));

  KitMemoryBitmap bitmap(kWidth, kHeight);
  kit::FillRect(&bitmap, 0, 0, kWidth, kHeight, 0xFF0B0E11, 1.0f, kit::kModeCopy);
  const auto slash = audioPath_.rfind('/');
  const std::string name = slash == std::string::npos ? audioPath_ : audioPath_.substr(slash + 1);
  const std::string heading = name + "   " + FigureText("%.2f", sound.Seconds()) + " s   peak " +
                              DecibelText(peak) + " dBFS   RMS " + DecibelText(rms) + " dBFS";
  PixelFont::Draw(&bitmap, kMargin, kMargin, PixelFont::Fit(heading, kWidth - 2 * kMargin),
                  0xFFE0E0E0);
  // The plot takes what the heading and margins leave: 1184 by 490 pixels.
  const SoundPlot::Area area{kMargin, kHeadingHeight, kWidth - 2 * kMargin,
                             kHeight - kHeadingHeight - kMargin};
  SoundPlot::Draw(&bitmap, area, sound,
                  SoundPlot::SpectrogramFor(sound, sound.Seconds(), area.width), sound.Seconds(),
                  0.3, true);
  PngFile::Write(plotPath_, bitmap);
}
