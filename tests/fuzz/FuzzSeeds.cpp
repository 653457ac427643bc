/*
 * Builds the three seed corpora in memory. Chunk seeds start from chunks saved by a live effect,
 * whole or altered at fixed offsets, with a flags byte in front. Host-call seeds are written by
 * Script, whose methods each append one op or more with its fields to a FuzzOutput. These fields
 * have to match the reads in HostCallSession one for one, since a missing or extra byte shifts all
 * that follows. MIDI file seeds come from MidiFileBuilder.
 */
#include "tests/fuzz/FuzzSeeds.h"

#include <cstring>

#include "tests/fuzz/FuzzOutput.h"
#include "tests/fuzz/HostCallOp.h"
#include "tests/support/MidiFileBuilder.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"

namespace zelk {

namespace {

// Copies of the chunks, which stay valid after the effect that made them is gone.
struct Live {
  std::vector<uint8_t> program, bank, programFive;
};

Live LiveChunks() {
  TestHost host{TestHost::Mode::kLean};
  InProcessEffect effect(host.Callback());
  Live live;
  live.program = effect.Chunk(false);
  live.bank = effect.Chunk(true);
  // The first two chunks are saved before this program change, so only programFive comes from
  // program 5.
  effect.Dispatch(effSetProgram, 0, 5);
  live.programFive = effect.Chunk(false);
  return live;
}

// Takes the chunk by value, so the caller's copy stays unchanged and can go into several seeds.
std::vector<uint8_t> WithFlags(uint8_t flags, std::vector<uint8_t> chunk) {
  chunk.insert(chunk.begin(), flags);
  return chunk;
}

// A host-call script in the form HostCallSession decodes.
class Script {
public:
  // Every input opens with the product name and the vendor version, which the session reads before
  // its first op.
  explicit Script(const std::string& product) { mOut.Text(product).AnyWide(20105); }

  // Writes the fields common to all opcodes; the ones with data of their own, such as Text and
  // SetChunk, append it after this call. The last byte is 0, so pointers are passed.
  Script& Dispatch(int32_t opcode, int32_t index = 0, int64_t value = 0, float opt = 0.0f) {
    Op(HostCallOp::kDispatch);
    if (opcode >= 0 && opcode < 0x80) {
      mOut.Byte(static_cast<uint8_t>(opcode));
    } else {
      // Any byte from 0x80 up tells the session that the full opcode follows, which covers
      // negative and large opcodes.
      mOut.Byte(0x80).AnyInt(opcode);
    }
    mOut.AnyInt(index).AnyWide(value).AnyFloat(opt).Byte(0);
    return *this;
  }
  // Fits only opcodes for which the session reads a text, effSetProgramName and effCanDo; after
  // any other the text would be decoded as ops.
  Script& Text(int32_t opcode, const std::string& text) {
    Dispatch(opcode);
    mOut.Text(text);
    return *this;
  }
  Script& SetChunk(bool bank, const std::vector<uint8_t>& bytes) {
    // Index 0 means a bank and 1 a program. The value stays 0 because the session passes the
    // number of bytes as the size.
    Dispatch(effSetChunk, bank ? 0 : 1);
    mOut.Bytes(bytes);
    return *this;
  }
  Script& Outputs(int32_t channels) {
    Dispatch(effSetSpeakerArrangement);
    // Type and channel count of the input, then of the output, then a byte whose bits would turn
    // either pointer into null.
    mOut.AnyInt(0).AnyInt(0).AnyInt(0).AnyInt(channels).Byte(0);
    return *this;
  }
  struct Midi {
    int32_t delta;
    uint8_t status, data1, data2;
  };
  Script& Events(const std::vector<Midi>& events) {
    // The session takes this count modulo 33, so a list keeps its length up to 32 events. Each
    // event starts with kind 0, a MIDI event, and packs its bytes low first: 0x90, 60, 100 becomes
    // 0x00643C90.
    Op(HostCallOp::kEvents).Byte(static_cast<uint8_t>(events.size()));
    for (const Midi& m : events)
      mOut.Byte(0).AnyInt(m.delta).I32(m.status | (m.data1 << 8) | (m.data2 << 16));
    return *this;
  }
  Script& SetParameter(int index, float value) {
    Op(HostCallOp::kSetParameter).Byte(static_cast<uint8_t>(index)).AnyFloat(value);
    return *this;
  }
  Script& Process(int mode, int frames) {
    Op(HostCallOp::kProcess).Byte(static_cast<uint8_t>(mode)).U16(static_cast<uint16_t>(frames));
    return *this;
  }
  Script& Time(double samplePos, double tempo, int32_t flags, bool frozen = false) {
    Op(HostCallOp::kHostTime)
        .AnyDouble(samplePos)
        .AnyDouble(tempo)
        .AnyInt(flags)
        .AnyInt(4)
        .AnyInt(4);
    // Bit 1 keeps the position where it is between blocks; bit 0, which would withhold the time
    // info, stays clear.
    mOut.Byte(frozen ? 2 : 0);
    return *this;
  }
  Script& Reopen() {
    Op(HostCallOp::kReopen);
    return *this;
  }
  Script& RoundTrip() {
    Op(HostCallOp::kChunkRoundTrip);
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return mOut.Data(); }

private:
  FuzzOutput& Op(HostCallOp op) { return mOut.Byte(static_cast<uint8_t>(op)); }
  FuzzOutput mOut;
};

constexpr int32_t kPlaying = kVstTempoValid | kVstTimeSigValid | kVstTransportPlaying;

}  // namespace

std::vector<FuzzSeed> ChunkSeeds() {
  const Live live = LiveChunks();
  // The program chunk without its first 8 bytes.
  std::vector<uint8_t> bare(live.program.begin() + 8, live.program.end());
  std::vector<uint8_t> marker1000 = live.program;
  const uint8_t extra[4] = {0x2A, 0, 0, 0};
  // Only the low byte is written: 1000 is 0x03E8 and 999 is 0x03E7. The four extra bytes go in at
  // offset 12 and push the rest back.
  marker1000[8] = 0xE8;  // 1000
  marker1000.insert(marker1000.begin() + 12, extra, extra + 4);
  std::vector<uint8_t> marker999 = live.program;
  marker999[8] = 0xE7;
  // Needs a live program chunk of at least 200 bytes, or the end iterator would lie outside it.
  std::vector<uint8_t> cut(live.program.begin(), live.program.begin() + 200);
  std::vector<uint8_t> cutBank(live.bank.begin(), live.bank.begin() + live.bank.size() / 2);
  return {
      {"program", WithFlags(0xFE, live.program)},
      {"program-five", WithFlags(0x10, live.programFive)},
      {"program-bare", WithFlags(0xFE, bare)},
      {"program-marker-1000", WithFlags(0xFE, marker1000)},
      {"program-marker-999", WithFlags(0xFE, marker999)},
      {"program-cut", WithFlags(0xFE, cut)},
      {"bank", WithFlags(0xFF, live.bank)},
      {"bank-after-program-three", WithFlags(0x07, live.bank)},
      {"bank-cut", WithFlags(0xFF, cutBank)},
      {"bank-as-program", WithFlags(0xFE, live.bank)},
  };
}

std::vector<FuzzSeed> HostCallSeeds() {
  const Live live = LiveChunks();
  std::vector<FuzzSeed> seeds;

  Script play("REAPER");
  play.Dispatch(effOpen)
      .Dispatch(effSetSampleRate, 0, 0, 48000.0f)
      .Dispatch(effSetBlockSize, 0, 512);
  play.Dispatch(effMainsChanged, 0, 1).Time(0, 120, kPlaying);
  play.Events({{0, 0x90, 60, 100}, {100, 0x90, 64, 90}, {300, 0x90, 67, 127}}).Process(2, 512);
  // The bend bytes 0 and 96 make 96 * 128 = 12288, halfway between the centre 8192 and the top.
  play.SetParameter(24, 0.3f)
      .Process(1, 512)
      .Events({{0, 0xE0, 0, 96}, {20, 0xB0, 1, 90}})
      .Process(0, 512);
  // A note-on with velocity 0 counts as a note-off in MIDI, so all three notes are released, in
  // both forms.
  play.Events({{0, 0x80, 60, 0}, {5, 0x80, 64, 0}, {10, 0x90, 67, 0}}).Process(2, 4096).RoundTrip();
  seeds.push_back({"play", play.Bytes()});

  // The ends of the keyboard, of the velocity and of the bend: the lowest and highest notes
  // read the first and the last wave table.
  Script ends("Bitwig Studio");
  ends.Dispatch(effOpen).Events(
      {{0, 0x90, 0, 1}, {0, 0x90, 1, 127}, {0, 0x90, 126, 1}, {0, 0x90, 127, 127}});
  // Two data bytes of 0x7F make 16383, the highest bend; the two zeros in the next list make the
  // lowest.
  ends.Process(2, 1024).Events({{0, 0xE0, 0x7F, 0x7F}}).Process(1, 512);
  ends.Events({{0, 0xE0, 0, 0}}).Process(0, 512);
  seeds.push_back({"ends", ends.Bytes()});

  Script automate("Cubase");
  automate.Dispatch(effOpen).Events({{0, 0x90, 48, 110}, {0, 0x90, 55, 110}});
  // Covers all 58 parameters, with values running from 0 to 1 in sixths and a short block after
  // each change.
  for (int i = 0; i < 58; ++i)
    automate.SetParameter(i, static_cast<float>(i % 7) / 6.0f).Process(1, 64);
  automate.RoundTrip();
  seeds.push_back({"automate", automate.Bytes()});

  Script programs("Live");
  programs.Dispatch(effOpen).Events({{0, 0x90, 60, 100}}).Process(2, 256);
  for (int p : {1, 17, 84, 85, 99}) programs.Dispatch(effSetProgram, 0, p).Process(2, 256);
  // Note 62 is released while controller 64, the sustain pedal, is down. The next list lifts the
  // pedal first and ends with controller 123, all notes off.
  programs.Events({{0, 0xC0, 12, 0}, {1, 0xB0, 64, 127}, {2, 0x90, 62, 80}, {3, 0x80, 62, 0}});
  programs.Process(2, 256).Events(
      {{0, 0xB0, 64, 0}, {0, 0xB0, 74, 20}, {64, 0xB0, 7, 100}, {128, 0xB0, 123, 0}});
  programs.Process(1, 256)
      .SetChunk(false, live.programFive)
      .SetChunk(true, live.bank)
      .Process(2, 256);
  programs.Text(effSetProgramName, "renamed in the host").RoundTrip();
  seeds.push_back({"programs", programs.Bytes()});

  Script settings("FL Studio");
  settings.Dispatch(effOpen).Outputs(1).Events({{0, 0x90, 36, 127}}).Process(1, 256);
  // The effect is switched off for the new rate and block size and on again afterwards. Sixteen
  // one-sample blocks then go round the three processing modes.
  settings.Dispatch(effMainsChanged, 0, 0)
      .Dispatch(effSetSampleRate, 0, 0, 192000.0f)
      .Dispatch(effSetBlockSize, 0, 1);
  settings.Dispatch(effMainsChanged, 0, 1).Outputs(2).Events({{0, 0x90, 40, 100}});
  for (int i = 0; i < 16; ++i) settings.Process(i % 3, 1);
  // The position is frozen at 44100, the block is far longer than the announced size of 1, and the
  // next rate change comes without switching off.
  settings.Time(44100, 90, kPlaying, true)
      .Process(2, 8192)
      .Dispatch(effSetSampleRate, 0, 0, 22050.0f);
  settings.Process(0, 7).Reopen().Process(2, 100);
  seeds.push_back({"settings", settings.Bytes()});

  Script texts("");
  for (int i = 0; i < 58; ++i)
    texts.Dispatch(effGetParamDisplay, i).Dispatch(effVendorSpecific, 7, i, 1.0f);
  // 300 characters is the most the session reads for a text, and more than the 256 bytes of its
  // own text buffers.
  texts.Dispatch(effGetProgramNameIndexed, 99)
      .Text(effCanDo, "receiveVstMidiEvent")
      .Text(effSetProgramName, std::string(300, 'x'));
  texts.Dispatch(effGetProgramName)
      .Dispatch(effGetMidiKeyName, 0, 60)
      .Dispatch(effGetOutputProperties, 0);
  texts.Dispatch(effGetSpeakerArrangement).Dispatch(effGetChunk, 0).Dispatch(effEditGetRect);
  seeds.push_back({"texts", texts.Bytes()});
  return seeds;
}

std::vector<FuzzSeed> MidiFileSeeds() {
  MidiFileBuilder single(0, 480);
  single.Track();
  single.Tempo(0, 120);
  single.Meter(0, 3, 2);
  for (int i = 0; i < 8; ++i) single.Note(i * 240, 200, static_cast<uint8_t>(60 + i), 100);
  single.Event(960, {0xB0, 64, 127});
  single.Event(1000, {0xE0, 0, 80});
  single.Tempo(1920, 90);

  MidiFileBuilder tracks(1, 96);
  tracks.SetRunningStatus(true);
  tracks.Track();
  tracks.Tempo(0, 140);
  tracks.Tempo(384, 70.5);
  for (int t = 0; t < 2; ++t) {
    tracks.Track();
    tracks.SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7});
    // Notes of 40 ticks start every 48, so those within a track do not overlap. The second track
    // runs 5 ticks later and one key higher.
    for (int i = 0; i < 16; ++i)
      tracks.Note(i * 48 + t * 5, 40, static_cast<uint8_t>(36 + i * 3 + t), 90);
    tracks.Event(200, {0xC0, 5});
    tracks.Event(300, {0xD0, 40});
  }

  MidiFileBuilder timecode(0, 480);
  timecode.SetDivision(0xE728);  // 25 frames per second, 40 ticks per frame
  timecode.Track();
  // 25 * 40 gives 1000 ticks a second whatever the tempo, so the second note starts after one
  // second.
  timecode.Note(0, 500, 48, 127);
  timecode.Note(1000, 500, 55, 64);

  return {{"one-track", single.Bytes()},
          {"tracks-running-status", tracks.Bytes()},
          {"timecode", timecode.Bytes()}};
}

}  // namespace zelk
