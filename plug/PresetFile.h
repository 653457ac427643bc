#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::plug {

// A VST 2 preset file in its opaque-chunk form: one program (.fxp, form 'FPCh') or a whole bank
// (.fxb, form 'FBCh'), each holding the chunk the plug-in gives for it. The header's numbers are
// big-endian, as every host writes them; the chunk is the plug-in's own bytes. Reading is
// strict: every size must agree with the file's, so a cut or padded file is refused whole.
class PresetFile {
public:
  enum class Kind { kProgram, kBank };
  enum class Error {
    kNone,
    kUnreadable,
    kTooLarge,
    kTooShort,
    kNotPresetFile,
    kSizeMismatch,
    kParameterList,
    kUnknownVersion,
    kChunkSize,
    kForeignPlugin,
  };

  // Larger files are refused before they are read.
  static constexpr std::size_t kMaxBytes = 64u << 20;
  // Characters of a program's name, without the terminator the 28-byte field keeps.
  static constexpr std::size_t kMaxNameLength = 27;

  Kind kind = Kind::kProgram;
  int32_t pluginId = 0;
  int32_t pluginVersion = 0;
  // The plug-in's parameter count (program) or program count (bank).
  int32_t count = 0;
  std::string programName;     // program files
  int32_t currentProgram = 0;  // bank files
  std::vector<uint8_t> chunk;

  // Parses a whole file's bytes; on any error *out is left as it was.
  static Error Parse(const uint8_t* data, std::size_t size, int32_t expectedPluginId,
                     PresetFile* out);
  // Reads and parses a file.
  static Error Load(const std::string& path, int32_t expectedPluginId, PresetFile* out);
  // The file's bytes (a program name longer than the field is cut).
  std::vector<uint8_t> Bytes() const;

  // Why a file was refused, to follow its name: "'x.fxp' is not a VST preset file".
  static const char* Reason(Error error);
  // The usual file name ending, ".fxp" or ".fxb".
  static const char* Extension(Kind kind);
};

}  // namespace zelk::plug
