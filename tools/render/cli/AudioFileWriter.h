#pragma once

#include <cstdint>
#include <string>

#include "tools/render/cli/TempFile.h"
#include "tools/render/host/AudioSink.h"

struct sf_private_tag;

namespace zelk::render {

// Writes audio through libsndfile into a TempFile: WAV (32-bit float, or 16/24-bit PCM; a
// render that may pass the 4 GiB limit of WAV is written as RF64) or FLAC (24-bit unless 16
// is asked for), chosen by the target's extension. PCM output clips instead of wrapping
// around. Finish completes and closes the file; moving it to its target is the TempFile's.
class AudioFileWriter : public AudioSink {
public:
  enum class Encoding { kDefault, kPcm16, kPcm24 };

  // The libsndfile format for a target name; throws HostError for an unknown extension.
  static int FormatFor(const std::string& path, Encoding encoding);

  // maxFrames: the longest the render can become.
  // file must outlive the writer.
  AudioFileWriter(TempFile& file, int format, double sampleRate, int32_t channels,
                  int64_t maxFrames);
  ~AudioFileWriter() override;
  AudioFileWriter(const AudioFileWriter&) = delete;
  AudioFileWriter& operator=(const AudioFileWriter&) = delete;

  void Write(const float* interleaved, int64_t frames) override;
  void Finish();

private:
  void Close();

  TempFile& mFile;
  sf_private_tag* mSound = nullptr;  // SNDFILE, without its header here
};

}  // namespace zelk::render
