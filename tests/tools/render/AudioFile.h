#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// An audio file read back whole through libsndfile, for checking what zelk-render wrote.
struct AudioFile {
  int sampleRate = 0;
  int channels = 0;
  int format = 0;              // libsndfile format word
  std::vector<float> samples;  // interleaved

  // Throws std::runtime_error when the file cannot be read.
  static AudioFile Read(const std::string& path);
  int64_t Frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double Peak() const;
  double Rms() const;
  // Frames where channel 0 rises above threshold after at least gap frames below it.
  std::vector<int64_t> Onsets(double threshold, int64_t gap) const;
};

}  // namespace zelk
