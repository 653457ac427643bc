/*
 * Picks a libsndfile format from a file name and streams interleaved float frames into a
 * TempFile's descriptor. The caller gets a format from FormatFor, constructs the writer, calls
 * Write as often as needed and ends with Finish. Failures become a HostError naming the target
 * rather than the temporary file. Without Finish the destructor still releases the libsndfile
 * handle, but reports nothing.
 */
#include "tools/render/cli/AudioFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>

#include "tools/render/host/HostError.h"

namespace zelk::render {

namespace {
// Gives the lower-case extension without its dot: "Take.WAV" yields "wav". A dot before the last
// slash belongs to a folder, so "a.b/take" yields an empty string.
std::string Extension(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}
}  // namespace

int AudioFileWriter::FormatFor(const std::string& path, Encoding encoding) {
  const std::string extension = Extension(path);
  if (extension == "wav") {
    switch (encoding) {
      case Encoding::kPcm16:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
      case Encoding::kPcm24:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
      case Encoding::kDefault:
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    }
  }
  if (extension == "flac") {
    // FLAC stores integers only, so the default encoding means 24 bits here, not float as for WAV.
    return SF_FORMAT_FLAC | (encoding == Encoding::kPcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_24);
  }
  throw HostError("cannot write '" + path + "': unknown audio format (use .wav or .flac)");
}

AudioFileWriter::AudioFileWriter(TempFile& file, int format, double sampleRate, int32_t channels,
                                 int64_t maxFrames)
    : mFile(file) {
  // WAV sizes are 32-bit; a render that may pass them is written as RF64.
  const int bytesPerSample = (format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16   ? 2
                             : (format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_24 ? 3
                                                                                : 4;
  // The margin leaves room for the header. Stereo float takes 8 bytes a frame, so the switch comes
  // at about 536.9 million frames, or 3.1 hours at 48 kHz. It goes by maxFrames because the
  // container must be chosen before the first sample.
  constexpr int64_t kWavDataLimit = 0xFFFFFFFFll - 4096;
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV &&
      maxFrames * channels * bytesPerSample > kWavDataLimit) {
    format = SF_FORMAT_RF64 | (format & SF_FORMAT_SUBMASK);
  }
  SF_INFO info{};
  info.samplerate = static_cast<int>(sampleRate);
  info.channels = channels;
  info.format = format;
  if (sf_format_check(&info) == 0) {
    throw HostError("cannot write '" + mFile.Target() + "': " + std::to_string(channels) +
                    " channels at " + std::to_string(info.samplerate) +
                    " Hz are not possible in this format");
  }
  // The descriptor stays the TempFile's, which closes it on every path.
  mSound = sf_open_fd(mFile.Descriptor(), SFM_WRITE, &info, SF_FALSE);
  if (mSound == nullptr) {
    // There is no handle to ask after a failed open; with null, libsndfile gives the error of that
    // open.
    throw HostError("cannot write '" + mFile.Target() + "': " + sf_strerror(nullptr));
  }
  // Float files are left out, so samples beyond full scale keep their value.
  if ((format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT) {
    sf_command(mSound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
}

AudioFileWriter::~AudioFileWriter() { Close(); }

void AudioFileWriter::Close() {
  if (mSound != nullptr) sf_close(mSound);
  mSound = nullptr;
}

void AudioFileWriter::Write(const float* interleaved, int64_t frames) {
  // Counts are in frames, not samples: 512 stereo frames read 1024 floats. A short count means the
  // write failed.
  if (frames > 0 && sf_writef_float(mSound, interleaved, frames) != frames) {
    throw HostError("cannot write '" + mFile.Target() + "': " + sf_strerror(mSound));
  }
}

void AudioFileWriter::Finish() {
  const int result = sf_close(mSound);
  // Cleared before the throw, or the destructor would close the same handle again.
  mSound = nullptr;
  if (result != 0) {
    throw HostError("cannot write '" + mFile.Target() + "': " + sf_error_number(result));
  }
  // Has to follow sf_close, which still writes the final header through this descriptor.
  mFile.Close();
}

}  // namespace zelk::render
