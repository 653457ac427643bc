/*
 * Feeds MidiFileReader with files built in memory and checks the resulting MidiSequence or the
 * text of the HostError. Well-formed input comes from MidiFileBuilder, while malformed input is
 * spelled out byte by byte with Bytes and OneTrack, and ErrorOf turns a failed parse into its
 * message. A further test damages a good file at random to cover faults that the table does not
 * list. Only the last test goes through Read and the file system; the others call Parse directly
 * with a made-up name that error messages have to repeat.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/MidiFileBuilder.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/MidiFileReader.h"

using zelk::render::HostError;
using zelk::render::MidiFileReader;
using zelk::render::MidiSequence;

namespace zelk {

namespace {

// Taking int values lets character literals and numbers such as 0xFF stand in one list without
// narrowing errors; each is then converted to a byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<uint8_t>(values.begin(), values.end());
}

// A header for one metrical track of 96 ticks per quarter, then a track chunk with body.
std::vector<uint8_t> OneTrack(std::vector<uint8_t> body, uint32_t declaredLength = 0) {
  std::vector<uint8_t> out =
      Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'});
  // Zero stands for the body's real size, so a declared length of zero cannot be requested for a
  // body that has bytes. Another value makes the chunk header disagree with its content.
  const uint32_t length = declaredLength ? declaredLength : static_cast<uint32_t>(body.size());
  // Chunk lengths are written with the high byte first, so 400 becomes 00 00 01 90.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(length >> shift));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Returns an empty string when parsing succeeds, which makes a search for the expected message
// fail. Exceptions other than HostError pass through to the test framework.
std::string ErrorOf(const std::vector<uint8_t>& data) {
  try {
    MidiFileReader::Parse(data, "t.mid");
  } catch (const HostError& error) {
    return error.what();
  }
  return "";
}

TEST(MidiFileReader, RunningStatusAndShortMessages) {
  MidiFileBuilder file(0, 96);
  // With running status a repeated status byte is left out of the file, so the second 0x90 and the
  // second 0xC0 must be restored by the reader.
  file.SetRunningStatus(true);
  file.Event(0, {0x90, 60, 100});
  file.Event(10, {0x90, 64, 90});
  file.Event(20, {0xC0, 5});
  file.Event(30, {0xC0, 6});
  file.Event(40, {0xD0, 70});
  file.Event(50, {0x80, 60, 0});
  const MidiSequence sequence = MidiFileReader::Parse(file.Bytes(), "t.mid");
  ASSERT_EQ(sequence.events.size(), 6u);
  // Program change (0xC0) and channel pressure (0xD0) carry one data byte, hence size 2 where
  // notes have 3. A reader that took two bytes for them would lose its place in the track.
  const struct {
    int64_t tick;
    uint8_t size, status, data1;
  } expected[] = {{0, 3, 0x90, 60}, {10, 3, 0x90, 64}, {20, 2, 0xC0, 5},
                  {30, 2, 0xC0, 6}, {40, 2, 0xD0, 70}, {50, 3, 0x80, 60}};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sequence.events[i].tick, expected[i].tick);
    EXPECT_EQ(sequence.events[i].size, expected[i].size);
    EXPECT_EQ(sequence.events[i].bytes[0], expected[i].status);
    EXPECT_EQ(sequence.events[i].bytes[1], expected[i].data1);
  }
  EXPECT_EQ(sequence.ticksPerQuarter, 96);
  EXPECT_EQ(sequence.endTick, 50);
}

TEST(MidiFileReader, FormatOneMergesTracksInTimeAndFileOrder) {
  MidiFileBuilder file(1, 480);
  file.Track();
  file.Tempo(0, 100);
  // The file stores the denominator as a power of two, so 2 here is read back as 4 below.
  file.Meter(960, 3, 2);
  file.Tempo(1920, 150);
  file.Track();
  file.Note(0, 480, 60, 100);
  file.Note(480, 480, 62, 100);
  file.Track();
  file.SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7});
  file.Note(480, 960, 40, 80);
  const MidiSequence sequence = MidiFileReader::Parse(file.Bytes(), "t.mid");
  std::vector<std::pair<int64_t, int>> order;
  // A Note yields two events, on and off, so three notes make the six entries. The SysEx event
  // must not show up among them.
  for (const MidiSequence::Event& event : sequence.events) {
    order.emplace_back(event.tick, event.bytes[1]);
  }
  // At tick 480 the earlier track comes first, and within it the file's order.
  const std::vector<std::pair<int64_t, int>> expected = {{0, 60},   {480, 60}, {480, 62},
                                                         {480, 40}, {960, 62}, {1440, 40}};
  EXPECT_EQ(order, expected);
  ASSERT_EQ(sequence.tempos.size(), 2u);
  // 60,000,000 microseconds a minute divided by 100 BPM is 600000 for each quarter.
  EXPECT_EQ(sequence.tempos[0].microsPerQuarter, 600000);
  EXPECT_EQ(sequence.tempos[1].tick, 1920);
  ASSERT_EQ(sequence.meters.size(), 1u);
  EXPECT_EQ(sequence.meters[0].numerator, 3);
  EXPECT_EQ(sequence.meters[0].denominator, 4);
  // The end comes from the tempo event at 1920 in the first track, as the last note is over at
  // 1440.
  EXPECT_EQ(sequence.endTick, 1920);
}

TEST(MidiFileReader, TimeCodeDivision) {
  MidiFileBuilder file(0, 0);
  file.SetDivision(0xE728);  // -25 frames per second, 40 ticks per frame
  file.Note(0, 1000, 60, 100);
  const MidiSequence sequence = MidiFileReader::Parse(file.Bytes(), "t.mid");
  // 25 frames of 40 ticks make 1000 ticks a second, a rate that does not depend on tempo events.
  EXPECT_DOUBLE_EQ(sequence.ticksPerSecond, 1000.0);
}

TEST(MidiFileReader, FaultsNameTheProblem) {
  // Each input is built around one fault. The oversized track declares 400 bytes but holds 4, the
  // five-byte time has the continuation bit set in its first four bytes, and the bad meter asks
  // for a denominator of 2 to the power 40.
  const struct {
    const char* name;
    std::vector<uint8_t> data;
    const char* message;
  } cases[] = {
      {"empty", {}, "is empty"},
      {"not a MIDI file", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0}), "not a MIDI file"},
      {"header cut off", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}), "header runs past"},
      {"format 2", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 2, 0, 1, 0, 96}), "format 2"},
      {"zero division", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0}), "zero ticks"},
      {"no tracks", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 0, 96}), "no tracks"},
      {"missing track", Bytes({'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 1, 0,    2,    0,
                               96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0}),
       "file ends after 1 of 2 tracks"},
      {"track longer than file", OneTrack(Bytes({0, 0x90, 60, 100}), 400), "runs past the end"},
      {"data without status", OneTrack(Bytes({0, 60, 100})), "data byte without a status"},
      {"message cut off", OneTrack(Bytes({0, 0x90, 60})), "data ends inside a channel message"},
      {"status inside message", OneTrack(Bytes({0, 0x90, 60, 0x80})), "status byte inside"},
      {"five-byte time", OneTrack(Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1})),
       "longer than four bytes"},
      {"meta past track", OneTrack(Bytes({0, 0xFF, 0x01, 0x40, 'a'})), "meta event runs past"},
      {"zero tempo", OneTrack(Bytes({0, 0xFF, 0x51, 3, 0, 0, 0})), "tempo of zero"},
      {"short tempo", OneTrack(Bytes({0, 0xFF, 0x51, 2, 1, 1})), "tempo event of length 2"},
      {"bad meter", OneTrack(Bytes({0, 0xFF, 0x58, 4, 4, 40, 24, 8})), "invalid time signature"},
      {"real-time byte", OneTrack(Bytes({0, 0xF8})), "status byte 0xF8 not allowed"},
      {"SysEx past track", OneTrack(Bytes({0, 0xF0, 0x20, 1, 2})), "SysEx event runs past"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = ErrorOf(c.data);
    // Only a fragment of the message is matched, so the wording around it may change. The file
    // name must appear as well.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("t.mid"), std::string::npos) << message;
  }
}

// Damaged and cut-off copies of a real file must end in a HostError or in a sequence, never in
// a crash, a hang or another exception.
TEST(MidiFileReader, DamagedFilesFailCleanly) {
  MidiFileBuilder file(1, 96);
  file.Track();
  file.Tempo(0, 120);
  file.Meter(0, 4, 2);
  file.Track();
  file.SetRunningStatus(true);
  for (int i = 0; i < 8; ++i) file.Note(i * 48, 40, static_cast<uint8_t>(60 + i), 100);
  file.SysEx(100, {1, 2, 3, 0xF7});
  const std::vector<uint8_t> original = file.Bytes();
  // The fixed seed repeats the same 4000 inputs on each run, so a failing round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> data = original;
    // Zero to three bytes are overwritten. A round with no damage and no cut parses the original
    // file.
    const int damage = static_cast<int>(random() % 4);
    for (int i = 0; i < damage; ++i) data[random() % data.size()] = static_cast<uint8_t>(random());
    // About one round in three is cut. The remainder is below the current size, so the file gets
    // shorter and may become empty.
    if (random() % 3 == 0) data.resize(random() % data.size());
    // HostError is an accepted outcome and its handler is empty; another exception type would
    // escape and fail the test.
    try {
      const MidiSequence sequence = MidiFileReader::Parse(data, "t.mid");
      for (const MidiSequence::Event& event : sequence.events) {
        // Whatever survives the damage must still be a complete message, with a status byte first
        // even where the file relied on running status.
        ASSERT_GE(event.bytes[0], 0x80);
        ASSERT_TRUE(event.size == 2 || event.size == 3);
      }
    } catch (const HostError&) {
    }
  }
}

TEST(MidiFileReader, FileProblems) {
  const std::string missing = ::testing::TempDir() + "/render_missing.mid";
  try {
    MidiFileReader::Read(missing);
    // Reached only if Read returns normally, so a missing exception counts as a failure.
    FAIL() << "no error";
  } catch (const HostError& error) {
    EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos);
  }
  try {
    // The temporary folder exists but is a directory, which tests a different refusal from the
    // missing path above.
    MidiFileReader::Read(::testing::TempDir());
    FAIL() << "no error";
  } catch (const HostError& error) {
    EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos);
  }
}

}  // namespace

}  // namespace zelk
