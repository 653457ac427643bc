/*
 * Tests the conversion of a PresetFile to bytes and back, for single programs and for banks.
 * Program() and Bank() supply known objects; the layout tests read the bytes at fixed offsets with
 * Word, and the damage test changes them with SetWord. Numbers in the file are big-endian, and the
 * chunk starts after a header of 60 bytes for a program or 160 for a bank. Parsing returns an
 * error code, and the object passed in must stay as it was on failure.
 */
#include "plug/PresetFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using zelk::plug::PresetFile;

namespace zelk {

using Error = PresetFile::Error;

namespace {

constexpr int32_t kId = 0x5A656C6B;  // 'Zelk'

// Its 5-byte chunk makes a file of 65 bytes, a size that the offsets and edits below rely on.
PresetFile Program() {
  PresetFile file;
  file.kind = PresetFile::Kind::kProgram;
  file.pluginId = kId;
  file.pluginVersion = 0x10201;
  file.count = 58;
  file.programName = "Taiga Pad";
  file.chunk = {1, 2, 3, 4, 5};
  return file;
}

// The name is cleared because the round trip expects none from a bank. The chunk of 300 bytes
// needs more than one byte of its length field, so a wrong byte order would show.
PresetFile Bank() {
  PresetFile file = Program();
  file.kind = PresetFile::Kind::kBank;
  file.count = 100;
  file.programName.clear();
  file.currentProgram = 42;
  file.chunk.assign(300, 7);
  return file;
}

// The first byte is widened before the shift, since as an int a byte of 0x80 or more would
// overflow when moved up by 24. The caller must leave four bytes from at onwards.
uint32_t Word(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
         bytes[at + 3];
}

void SetWord(std::vector<uint8_t>& bytes, std::size_t at, uint32_t word) {
  // The shifts are 24, 16, 8 and 0, so 92 is stored as 00 00 00 5C.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

Error Parse(const std::vector<uint8_t>& bytes, PresetFile* out) {
  return PresetFile::Parse(bytes.data(), bytes.size(), kId, out);
}

}  // namespace

TEST(PresetFile, ProgramLayoutIsTheStandardOne) {
  const std::vector<uint8_t> bytes = Program().Bytes();
  ASSERT_EQ(bytes.size(), 60u + 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
  // The size field leaves out the magic and itself, 8 bytes together: 65 - 8 = 57.
  EXPECT_EQ(Word(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FPCh");
  EXPECT_EQ(Word(bytes, 12), 1u);
  EXPECT_EQ(Word(bytes, 16), static_cast<uint32_t>(kId));
  EXPECT_EQ(Word(bytes, 20), 0x10201u);
  EXPECT_EQ(Word(bytes, 24), 58u);
  // The name field runs from 28 to 55, and the comparison relies on a zero byte after the text.
  // The chunk length follows at 56 and the chunk at 60.
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[28]), "Taiga Pad");
  EXPECT_EQ(Word(bytes, 56), 5u);
  EXPECT_EQ(bytes[60], 1);
}

TEST(PresetFile, BankLayoutIsTheStandardOne) {
  const std::vector<uint8_t> bytes = Bank().Bytes();
  ASSERT_EQ(bytes.size(), 160u + 300u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FBCh");
  EXPECT_EQ(Word(bytes, 12), 2u);
  EXPECT_EQ(Word(bytes, 24), 100u);
  EXPECT_EQ(Word(bytes, 28), 42u);  // the current program
  // The chunk length is the last word of the header, directly before the chunk at 160.
  EXPECT_EQ(Word(bytes, 156), 300u);
}

TEST(PresetFile, RoundTripsByteForByte) {
  for (const PresetFile& original : {Program(), Bank()}) {
    const std::vector<uint8_t> bytes = original.Bytes();
    PresetFile read;
    ASSERT_EQ(Parse(bytes, &read), Error::kNone);
    EXPECT_EQ(read.kind, original.kind);
    EXPECT_EQ(read.pluginVersion, original.pluginVersion);
    EXPECT_EQ(read.count, original.count);
    EXPECT_EQ(read.programName, original.programName);
    EXPECT_EQ(read.currentProgram, original.currentProgram);
    EXPECT_EQ(read.chunk, original.chunk);
    // Writing the parsed object again also covers anything in the bytes that the field comparisons
    // above leave out.
    EXPECT_EQ(read.Bytes(), bytes);
  }
}

TEST(PresetFile, LongNameIsCutToTheField) {
  PresetFile file = Program();
  file.programName = std::string(40, 'x');
  PresetFile read;
  ASSERT_EQ(Parse(file.Bytes(), &read), Error::kNone);
  // An overlong name is shortened, not refused: of 40 characters kMaxNameLength remain.
  EXPECT_EQ(read.programName, std::string(PresetFile::kMaxNameLength, 'x'));
}

TEST(PresetFile, DamagedFilesAreRefusedAndChangeNothing) {
  const std::vector<uint8_t> program = Program().Bytes();
  const std::vector<uint8_t> bank = Bank().Bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Error expected;
  };
  // The helpers take the bytes by value, so each case starts from an undamaged copy and edits can
  // be nested.
  auto edited = [](std::vector<uint8_t> bytes, std::size_t at, uint32_t word) {
    SetWord(bytes, at, word);
    return bytes;
  };
  auto cut = [](std::vector<uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  auto grown = [](std::vector<uint8_t> bytes) {
    bytes.push_back(0);
    return bytes;
  };
  auto resized = [&](std::vector<uint8_t> bytes) {  // consistent outer size, short chunk
    // For the program this writes 64 - 8 = 56 and drops one byte. The outer size then agrees with
    // the 64 bytes left, while the chunk still claims 5 bytes and has 4.
    SetWord(bytes, 4, static_cast<uint32_t>(bytes.size() - 8 - 1));
    bytes.pop_back();
    return bytes;
  };
  // Where the length changes, the size word at 4 is often adjusted as well, so that the parser
  // gets past the outer check to the one meant. The bank cut to 100 bytes says 92 and fails on its
  // 160-byte header; the program cut to 60 says 52 and fails on its zero chunk length. A claimed
  // chunk of 301 bytes is refused because 300 are there.
  const Case cases[] = {
      {"empty", {}, Error::kTooShort},
      {"cut in the header", cut(program, 20), Error::kTooShort},
      {"cut in the chunk", cut(program, program.size() - 1), Error::kSizeMismatch},
      {"one byte more", grown(program), Error::kSizeMismatch},
      {"chunk shorter than its size", resized(program), Error::kChunkSize},
      {"bank header cut", edited(cut(bank, 100), 4, 92), Error::kTooShort},
      {"wrong magic", edited(program, 0, 0x52494646), Error::kNotPresetFile},
      {"unknown form", edited(program, 8, 0x41424344), Error::kNotPresetFile},
      {"program parameter list", edited(program, 8, 0x4678436B), Error::kParameterList},
      {"bank parameter list", edited(bank, 8, 0x4678426B), Error::kParameterList},
      {"program version 2", edited(program, 12, 2), Error::kUnknownVersion},
      {"bank version 3", edited(bank, 12, 3), Error::kUnknownVersion},
      {"another plug-in", edited(program, 16, 0x41424344), Error::kForeignPlugin},
      {"zero chunk size", edited(edited(cut(program, 60), 4, 52), 56, 0), Error::kChunkSize},
      {"chunk size too large", edited(bank, 156, 301), Error::kChunkSize},
  };
  for (const Case& c : cases) {
    // Starts out filled, so a parser that writes its results before all checks are done would show
    // up in the chunk or the current program.
    PresetFile out = Bank();
    EXPECT_EQ(Parse(c.bytes, &out), c.expected) << c.what;
    EXPECT_EQ(out.chunk, Bank().chunk) << c.what;
    EXPECT_EQ(out.currentProgram, 42) << c.what;
  }
}

TEST(PresetFile, BankOfVersionOneHasNoCurrentProgram) {
  std::vector<uint8_t> bytes = Bank().Bytes();
  // Only the version word changes. The 42 is still in the bytes, but a version 1 bank must not
  // have it read as the current program.
  SetWord(bytes, 12, 1);
  PresetFile read;
  ASSERT_EQ(Parse(bytes, &read), Error::kNone);
  EXPECT_EQ(read.currentProgram, 0);
}

TEST(PresetFile, LoadReadsFilesAndReportsMissingOnes) {
  PresetFile read;
  EXPECT_EQ(PresetFile::Load("/nonexistent/preset.fxp", kId, &read), Error::kUnreadable);
  const std::string path = ::testing::TempDir() + "preset-file-test.fxb";
  const std::vector<uint8_t> bytes = Bank().Bytes();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  ASSERT_EQ(PresetFile::Load(path, kId, &read), Error::kNone);
  EXPECT_EQ(read.chunk, Bank().chunk);
  std::remove(path.c_str());
}

TEST(PresetFile, EveryErrorHasAReason) {
  // Listed by hand: a new error code has to be added here to be covered.
  for (Error e : {Error::kUnreadable, Error::kTooLarge, Error::kTooShort, Error::kNotPresetFile,
                  Error::kSizeMismatch, Error::kParameterList, Error::kUnknownVersion,
                  Error::kChunkSize, Error::kForeignPlugin}) {
    EXPECT_STRNE(PresetFile::Reason(e), PresetFile::Reason(Error::kNone));
  }
}

}  // namespace zelk
