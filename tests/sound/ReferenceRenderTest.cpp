// Every factory program played through one phrase, its output held to the last bit against a
// stored reference: a change that was meant to keep the sound (a restructuring, a faster
// kernel) must leave every hash as it was. Each render path of the engine is held at 44.1 and
// 96 kHz: the plug-in with its voice lanes on the processor's best instructions, and the engine
// alone with the lanes' baseline code and with the voice-by-voice oracle. After a change that is
// meant to alter the sound, the test writes the new table to the build folder; it replaces
// tests/sound/reference-renders.txt in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "synth/FactoryBank.h"
#include "synth/SynthPlug.h"
#include "tests/sound/engine/BaselineVoiceLanes.h"
#include "tests/sound/engine/PlainVoiceLoop.h"
#include "tests/support/EngineInstance.h"
#include "tests/support/InProcessEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"

using zelk::platform::IMidiEvent;

namespace zelk {

namespace {

enum class RenderPath { kLanes, kBaselineLanes, kPlain };

const char* PathName(RenderPath path) {
  switch (path) {
    case RenderPath::kLanes:
      return "lanes";
    case RenderPath::kBaselineLanes:
      return "baseline-lanes";
    case RenderPath::kPlain:
      return "plain";
  }
  return "?";
}

void PrintTo(RenderPath path, std::ostream* out) { *out << PathName(path); }

// FNV-1a over the bytes of the samples.
class SampleHash {
public:
  void Add(const double* samples, int n) {
    for (int i = 0; i < n; ++i) {
      uint64_t bits = 0;
      std::memcpy(&bits, &samples[i], sizeof bits);
      for (int b = 0; b < 8; ++b) {
        mValue ^= (bits >> (8 * b)) & 0xFF;
        mValue *= 0x100000001B3ull;
      }
    }
  }
  uint64_t Value() const { return mValue; }

private:
  uint64_t mValue = 0xCBF29CE484222325ull;
};

// The phrase, in seconds: a chord, the modulation wheel and the pitch wheel moving under it, a
// note high in the keyboard, the top key, and the release. Blocks of uneven sizes.
struct PhraseEvent {
  double at;
  uint8_t status, data1, data2;
};
constexpr PhraseEvent kPhrase[] = {
    {0.0, 0x90, 48, 100}, {0.0, 0x90, 55, 90}, {0.0, 0x90, 60, 80},  {0.01, 0x90, 64, 110},
    {0.15, 0xB0, 1, 90},  {0.25, 0xE0, 0, 96}, {0.3, 0x90, 96, 100}, {0.35, 0x90, 127, 70},
    {0.4, 0xE0, 0, 64},   {0.45, 0x80, 96, 0}, {0.5, 0x80, 127, 0},  {0.55, 0xB0, 1, 0},
    {0.6, 0x80, 48, 0},   {0.6, 0x80, 55, 0},  {0.6, 0x80, 60, 0},   {0.6, 0x80, 64, 0},
};
constexpr double kPhraseLength = 0.9;
constexpr int kBlockSizes[] = {512, 100, 333, 512, 64};

// Plays the phrase in blocks: deliver(event) hands over each event before its block,
// render(n, left, right) renders n frames.
template <class Deliver, class RenderBlock>
uint64_t PlayPhrase(double rate, Deliver deliver, RenderBlock render) {
  const auto frames = static_cast<int64_t>(kPhraseLength * rate);
  std::vector<double> left(512), right(512);
  SampleHash hash;
  std::size_t next = 0;
  int block = 0;
  for (int64_t done = 0; done < frames; ++block) {
    const int n = static_cast<int>(
        std::min<int64_t>(kBlockSizes[block % std::size(kBlockSizes)], frames - done));
    while (next < std::size(kPhrase) && static_cast<int64_t>(kPhrase[next].at * rate) < done + n) {
      const PhraseEvent& e = kPhrase[next++];
      deliver(IMidiEvent{static_cast<int32_t>(static_cast<int64_t>(e.at * rate) - done), e.status,
                         e.data1, e.data2});
    }
    render(n, left.data(), right.data());
    hash.Add(left.data(), n);
    hash.Add(right.data(), n);
    done += n;
  }
  return hash.Value();
}

// The product: the plug-in linked in, driven through the VST 2.4 interface.
uint64_t RenderThroughThePlugIn(TestHost& host, int program, double rate) {
  InProcessEffect instance(host.Callback());
  instance.Dispatch(effOpen);
  instance.Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  instance.Dispatch(effSetBlockSize, 0, 512);
  instance.Dispatch(effSetProgram, 0, program);
  instance.Dispatch(effMainsChanged, 0, 1);
  instance.Plug().Engine().Random().Seed(1234);
  AEffect* effect = instance.Effect();
  MidiList midi;
  return PlayPhrase(
      rate, [&](const IMidiEvent& e) { midi.Add(e.offset, e.status, e.data1, e.data2); },
      [&](int n, double* left, double* right) {
        instance.Dispatch(effProcessEvents, 0, 0, midi.Events());
        midi.Clear();
        double* outputs[2] = {left, right};
        effect->processDoubleReplacing(effect, nullptr, outputs, n);
      });
}

// The engine alone with its voices rendered through Loop.
template <class Loop>
uint64_t RenderThroughTheEngine(int program, double rate) {
  BasicEngineInstance<Loop> instance;
  instance.Open(rate, 512);
  instance.LoadProgram(program);
  instance.Engine().Random().Seed(1234);
  return PlayPhrase(
      rate, [&](const IMidiEvent& e) { instance.HandleMidiEvent(e); },
      [&](int n, double* left, double* right) {
        const std::vector<double> rendered = instance.Render(n);
        std::copy(rendered.begin(), rendered.end(), left);
        std::copy(instance.lastRight.begin(), instance.lastRight.end(), right);
      });
}

uint64_t RenderProgram(TestHost& host, int program, double rate, RenderPath path) {
  switch (path) {
    case RenderPath::kLanes:
      return RenderThroughThePlugIn(host, program, rate);
    case RenderPath::kBaselineLanes:
      return RenderThroughTheEngine<BaselineVoiceLanes>(program, rate);
    case RenderPath::kPlain:
      return RenderThroughTheEngine<PlainVoiceLoop>(program, rate);
  }
  return 0;
}

using Key = std::tuple<std::string, int, int>;  // path, rate, program

std::map<Key, uint64_t> ReadReference() {
  std::map<Key, uint64_t> table;
  std::ifstream in(ZELK_REFERENCE_RENDERS);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string path, hex;
    int rate = 0, program = 0;
    if (fields >> path >> rate >> program >> hex) {
      table[{path, rate, program}] = std::stoull(hex, nullptr, 16);
    }
  }
  return table;
}

class ReferenceRender : public ::testing::TestWithParam<std::tuple<RenderPath, int>> {};

}  // namespace

TEST_P(ReferenceRender, EveryProgramRendersAsRecorded) {
  const auto [path, rate] = GetParam();
  const std::map<Key, uint64_t> reference = ReadReference();
  TestHost host{TestHost::Mode::kLean};
  std::ostringstream actual;
  int differing = 0;
  // The empty slots hold the default program: rendering them again would add nothing.
  for (int program = 0; program < kFactoryPresetCount; ++program) {
    const uint64_t hash = RenderProgram(host, program, rate, path);
    char line[80];
    std::snprintf(line, sizeof line, "%s %d %d %016llx\n", PathName(path), rate, program,
                  static_cast<unsigned long long>(hash));
    actual << line;
    const auto found = reference.find({PathName(path), rate, program});
    if (found == reference.end() || found->second != hash) {
      ++differing;
      ADD_FAILURE() << "program " << program << " renders differently (" << line << ")";
    }
  }
  if (differing > 0) {
    const std::string file = std::string(ZELK_REFERENCE_ACTUAL_DIR) + "/reference-renders-" +
                             PathName(path) + "-" + std::to_string(rate) + ".txt";
    std::ofstream(file) << actual.str();
    ADD_FAILURE() << differing << " programs differ; what they render now is in " << file;
  }
}

INSTANTIATE_TEST_SUITE_P(PathsAndRates, ReferenceRender,
                         ::testing::Combine(::testing::Values(RenderPath::kLanes,
                                                              RenderPath::kBaselineLanes,
                                                              RenderPath::kPlain),
                                            ::testing::Values(44100, 96000)),
                         [](const auto& info) {
                           std::string name = PathName(std::get<0>(info.param));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace zelk
