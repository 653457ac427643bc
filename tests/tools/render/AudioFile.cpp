/*
 * Loads a whole sound file into interleaved floats and measures it. Peak and Rms run over the
 * samples of all channels together, while Onsets looks at the first channel only.
 */
#include "tests/tools/render/AudioFile.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>

namespace zelk {

AudioFile AudioFile::Read(const std::string& path) {
  SF_INFO info{};
  SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
  // When opening fails there is no handle to ask, so sf_strerror takes nullptr and reports the
  // library's last open error.
  if (sound == nullptr)
    throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
  AudioFile file;
  file.sampleRate = info.samplerate;
  file.channels = info.channels;
  file.format = info.format;
  file.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t got = sf_readf_float(sound, file.samples.data(), info.frames);
  // Closing comes before the length check so that the throw does not leak the handle.
  sf_close(sound);
  if (got != info.frames) throw std::runtime_error("short read of " + path);
  return file;
}

double AudioFile::Peak() const {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(static_cast<double>(s)));
  return peak;
}

double AudioFile::Rms() const {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<int64_t> AudioFile::Onsets(double threshold, int64_t gap) const {
  std::vector<int64_t> onsets;
  // Starting with a full gap lets a sound at frame 0 count as an onset. With gap 3, loud frames 0,
  // 3 and 7 give onsets 0 and 7, since only two quiet frames precede frame 3.
  int64_t quiet = gap;
  for (int64_t frame = 0; frame < Frames(); ++frame) {
    const double level =
        std::fabs(static_cast<double>(samples[static_cast<std::size_t>(frame * channels)]));
    if (level > threshold) {
      if (quiet >= gap) onsets.push_back(frame);
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return onsets;
}

}  // namespace zelk
