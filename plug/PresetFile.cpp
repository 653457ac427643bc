/*
 * Converts between a preset file's bytes and a PresetFile record. Load checks a file's length,
 * reads it whole and hands the bytes to Parse, which validates the header field by field before it
 * copies anything out. Bytes writes the same layout in the opposite direction, so both sides share
 * the header constants and the big-endian word helpers. Refusals travel as Error values, which
 * Reason turns into text through one table.
 */
#include "plug/PresetFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

namespace zelk::plug {

namespace {

// Puts the first character in the top byte, the order WordAt reads, so "CcnK" becomes 0x43636E4B
// and compares directly with a word from the file. The array length of 5 makes a literal of any
// other length fail to compile.
constexpr uint32_t FourCC(const char (&text)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}

constexpr uint32_t kFileMagic = FourCC("CcnK");
constexpr uint32_t kProgramChunkForm = FourCC("FPCh");
constexpr uint32_t kBankChunkForm = FourCC("FBCh");
constexpr uint32_t kProgramListForm = FourCC("FxCk");
constexpr uint32_t kBankListForm = FourCC("FxBk");

// Header lengths up to the chunk's size field: magic, byte size, form, version, plug-in id,
// plug-in version, count, then the program's 28-byte name or the bank's 128 reserved bytes
// (the first four holding the current program from version 2 on).
constexpr std::size_t kNameField = 28;
constexpr std::size_t kBankReserved = 128;
constexpr std::size_t kCommonHeader = 7 * 4;
// 28 + 28 = 56 bytes, so a program's chunk size is at offset 56 and its chunk starts at 60; for a
// bank the offsets are 156 and 160.
constexpr std::size_t kProgramHeader = kCommonHeader + kNameField;
constexpr std::size_t kBankHeader = kCommonHeader + kBankReserved;
constexpr int32_t kProgramVersion = 1;
constexpr int32_t kBankVersion = 2;

struct ErrorText {
  PresetFile::Error error;
  const char* reason;
};
constexpr ErrorText kErrorTexts[] = {
    {PresetFile::Error::kNone, "is a preset file"},
    {PresetFile::Error::kUnreadable, "cannot be read"},
    {PresetFile::Error::kTooLarge, "is larger than any preset file"},
    {PresetFile::Error::kTooShort, "is too short for a preset file"},
    {PresetFile::Error::kNotPresetFile, "is not a VST preset file"},
    {PresetFile::Error::kSizeMismatch, "has a length that disagrees with its header"},
    {PresetFile::Error::kParameterList, "holds a parameter list, not a plug-in chunk"},
    {PresetFile::Error::kUnknownVersion, "has an unknown format version"},
    {PresetFile::Error::kChunkSize, "has a chunk size that disagrees with its length"},
    {PresetFile::Error::kForeignPlugin, "belongs to another plug-in"},
};

// Does no bounds check: the caller must know that four bytes exist from at on.
uint32_t WordAt(const uint8_t* data, std::size_t at) {
  return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
         static_cast<uint32_t>(data[at + 2]) << 8 | static_cast<uint32_t>(data[at + 3]);
}

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

}  // namespace

PresetFile::Error PresetFile::Parse(const uint8_t* data, std::size_t size, int32_t expectedPluginId,
                                    PresetFile* out) {
  if (size > kMaxBytes) return Error::kTooLarge;
  // This covers the seven common words, offsets 0 to 27; the chunk size lies further on and needs
  // the second length check below, once the form is known.
  if (size < kCommonHeader) return Error::kTooShort;
  if (WordAt(data, 0) != kFileMagic) return Error::kNotPresetFile;
  // The size field leaves out the magic and itself. A program with a 100-byte chunk makes a
  // 160-byte file whose field says 152.
  if (WordAt(data, 4) != size - 8) return Error::kSizeMismatch;
  const uint32_t form = WordAt(data, 8);
  if (form == kProgramListForm || form == kBankListForm) return Error::kParameterList;
  if (form != kProgramChunkForm && form != kBankChunkForm) return Error::kNotPresetFile;
  const Kind kind = form == kProgramChunkForm ? Kind::kProgram : Kind::kBank;
  const auto version = static_cast<int32_t>(WordAt(data, 12));
  const bool versionKnown =
      kind == Kind::kProgram ? version == kProgramVersion : version >= 1 && version <= kBankVersion;
  if (!versionKnown) return Error::kUnknownVersion;
  const std::size_t header = kind == Kind::kProgram ? kProgramHeader : kBankHeader;
  if (size < header + 4) return Error::kTooShort;
  if (static_cast<int32_t>(WordAt(data, 16)) != expectedPluginId) return Error::kForeignPlugin;
  const uint32_t chunkSize = WordAt(data, header);
  // The chunk must fill the rest of the file exactly: 160 - 56 - 4 = 100 in the same example. The
  // subtraction cannot wrap, since the length check above guarantees header + 4 bytes.
  if (chunkSize == 0 || chunkSize != size - header - 4) return Error::kChunkSize;

  // Filled locally and moved out at the end, so fields the file's kind lacks get their defaults
  // instead of keeping old values from *out.
  PresetFile file;
  file.kind = kind;
  file.pluginId = static_cast<int32_t>(WordAt(data, 16));
  file.pluginVersion = static_cast<int32_t>(WordAt(data, 20));
  file.count = static_cast<int32_t>(WordAt(data, 24));
  if (kind == Kind::kProgram) {
    const auto* name = reinterpret_cast<const char*>(data + kCommonHeader);
    // The field may be full with no terminator, so the search for one stops after 28 bytes.
    file.programName.assign(name, strnlen(name, kNameField));
  } else if (version >= 2) {
    file.currentProgram = static_cast<int32_t>(WordAt(data, kCommonHeader));
  }
  file.chunk.assign(data + header + 4, data + size);
  *out = std::move(file);
  return Error::kNone;
}

PresetFile::Error PresetFile::Load(const std::string& path, int32_t expectedPluginId,
                                   PresetFile* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error::kUnreadable;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // tellg gives -1 when the stream has failed, which must be caught before the cast to an unsigned
  // type.
  if (length < 0) return Error::kUnreadable;
  if (static_cast<uint64_t>(length) > kMaxBytes) return Error::kTooLarge;
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
  // An empty file passes here, as reading zero bytes succeeds, and is then refused by Parse as too
  // short.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return Error::kUnreadable;
  return Parse(bytes.data(), bytes.size(), expectedPluginId, out);
}

std::vector<uint8_t> PresetFile::Bytes() const {
  const bool program = kind == Kind::kProgram;
  const std::size_t header = program ? kProgramHeader : kBankHeader;
  std::vector<uint8_t> out;
  out.reserve(header + 4 + chunk.size());
  PutWord(out, kFileMagic);
  PutWord(out, static_cast<uint32_t>(header + 4 + chunk.size() - 8));
  PutWord(out, program ? kProgramChunkForm : kBankChunkForm);
  PutWord(out, static_cast<uint32_t>(program ? kProgramVersion : kBankVersion));
  PutWord(out, static_cast<uint32_t>(pluginId));
  PutWord(out, static_cast<uint32_t>(pluginVersion));
  PutWord(out, static_cast<uint32_t>(count));
  if (program) {
    const std::size_t length = std::min(programName.size(), kMaxNameLength);
    out.insert(out.end(), programName.begin(), programName.begin() + static_cast<long>(length));
    // Zero-fills the rest of the name field; as at most 27 characters were copied, at least one
    // terminator remains.
    out.resize(kProgramHeader, 0);
  } else {
    PutWord(out, static_cast<uint32_t>(currentProgram));
    // The current program took the first four of the 128 reserved bytes; this zeroes the other
    // 124.
    out.resize(kBankHeader, 0);
  }
  PutWord(out, static_cast<uint32_t>(chunk.size()));
  out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

const char* PresetFile::Reason(Error error) {
  for (const ErrorText& text : kErrorTexts) {
    if (text.error == error) return text.reason;
  }
  return "is not a preset file";
}

const char* PresetFile::Extension(Kind kind) { return kind == Kind::kProgram ? ".fxp" : ".fxb"; }

}  // namespace zelk::plug
