// zelk.so through its exported entry point, the way the hosts of the field drive plug-ins:
// every common sample rate and block size, rate and block changes between blocks, blocks
// longer than announced, processing before effOpen, state saved and restored into a fresh
// instance, and a host that exits without effClose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/PluginLibrary.h"
#include "tests/support/AudioBounds.h"
#include "tests/support/BankValues.h"
#include "tests/support/TestHost.h"
#include "tests/support/MidiList.h"
#include "tests/support/PluginInstance.h"

namespace zelk {

namespace {

constexpr float kRates[] = {22050, 44100, 48000, 88200, 96000, 192000};
constexpr int kBlockSizes[] = {1, 7, 32, 64, 511, 512, 4096};

enum class Callback { kAccumulating, kReplacing, kDouble };
constexpr Callback kCallbacks[] = {Callback::kAccumulating, Callback::kReplacing,
                                   Callback::kDouble};

PluginLibrary& Library() {
  static PluginLibrary library(ZELK_PLUGIN_PATH);
  return library;
}

// One instance made through the library's entry point, with the host calls of this suite.
class Plugin : public PluginInstance {
public:
  explicit Plugin(const TestHost& host) : PluginInstance(Library().entry, host.Callback()) {}

  AEffect* operator->() const { return Effect(); }
  explicit operator bool() const { return Valid(); }

  void Send(MidiList& midi) const { Dispatch(effProcessEvents, 0, 0, midi.Events()); }
  void Chord(uint8_t status, uint8_t velocity) const {
    MidiList midi;
    for (uint8_t key : {48, 55, 60, 64, 67}) midi.Add(0, status, key, velocity);
    Send(midi);
  }

  // One block through the given callback; the left and right samples as doubles. Replacing
  // calls get outputs full of NaN, so an unwritten sample cannot pass; the accumulating call
  // gets outputs holding `base`, which is taken off again.
  std::vector<double> Render(Callback callback, int frames, double base = 0.0) const {
    AEffect* effect = Effect();
    std::vector<double> both(2 * static_cast<std::size_t>(frames));
    if (callback == Callback::kDouble) {
      std::vector<double> l(frames, std::nan("")), r(frames, std::nan(""));
      double* outputs[2] = {l.data(), r.data()};
      effect->processDoubleReplacing(effect, nullptr, outputs, frames);
      std::copy(l.begin(), l.end(), both.begin());
      std::copy(r.begin(), r.end(), both.begin() + frames);
      return both;
    }
    const float fill = callback == Callback::kReplacing ? std::nanf("") : static_cast<float>(base);
    std::vector<float> l(frames, fill), r(frames, fill);
    float* outputs[2] = {l.data(), r.data()};
    (callback == Callback::kReplacing ? effect->processReplacing : effect->process)(
        effect, nullptr, outputs, frames);
    const double offset = callback == Callback::kReplacing ? 0.0 : static_cast<float>(base);
    for (int i = 0; i < frames; ++i) {
      both[i] = l[i] - offset;
      both[frames + i] = r[i] - offset;
    }
    return both;
  }
};

class HostMatrix : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Library().entry) << Library().error; }

  // Renders `frames` frames in host blocks of `block` frames, checking every block; the RMS.
  static double RenderChecked(const Plugin& plugin, Callback callback, int frames, int block) {
    double sum = 0.0;
    for (int done = 0; done < frames; done += block) {
      const int n = std::min(block, frames - done);
      const std::vector<double> both = plugin.Render(callback, n);
      const int bad = FirstSampleOutOfBounds(both.data(), 2 * n);
      if (bad >= 0) {
        ADD_FAILURE() << "sample " << bad << " of the block at frame " << done << " is "
                      << both[bad];
        return 0.0;
      }
      for (double x : both) sum += x * x;
    }
    return std::sqrt(sum / (2.0 * frames));
  }

  TestHost host{TestHost::Mode::kLean};
};

// Levels agree within 6 dB, or every one is silent (a build without a sound engine).
void ExpectLevelsAgree(const std::vector<double>& levels, const char* what) {
  const double reference = levels.front();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (reference == 0.0) {
      EXPECT_EQ(levels[i], 0.0) << what << " " << i;
    } else {
      EXPECT_GT(levels[i], reference / 2) << what << " " << i;
      EXPECT_LT(levels[i], reference * 2) << what << " " << i;
    }
  }
}

}  // namespace

TEST_F(HostMatrix, EveryRateAndBlockSizeRendersInBoundsAtOneLevel) {
  std::vector<double> byRate;
  for (float rate : kRates) {
    std::vector<double> byBlock;
    for (int block : kBlockSizes) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << block << "-frame blocks");
      Plugin plugin(host);
      ASSERT_TRUE(plugin);
      plugin.Start(rate, block);
      plugin.Chord(0x90, 100);
      const int frames = static_cast<int>(rate / 4);
      byBlock.push_back(RenderChecked(plugin, Callback::kReplacing, frames, block));
      plugin.Chord(0x80, 0);
      RenderChecked(plugin, Callback::kDouble, frames, block);
    }
    ExpectLevelsAgree(byBlock, "block size");
    byRate.push_back(byBlock[5]);
  }
  ExpectLevelsAgree(byRate, "sample rate");
}

// Filters tuned for 44.1 kHz meet half the sample rate at the low rates. Every parameter at
// either end of its range, and the settings that take a filter to its top (given time for the
// smoothers to get there), must still render in bounds with notes sounding.
TEST_F(HostMatrix, EveryParameterAtEitherEndAtEveryRate) {
  struct Setting {
    const char* name;
    std::vector<std::pair<int, float>> values;  // normalised; index -1: every parameter
  };
  const Setting tops[] = {
      {"every parameter at its top", {{-1, 1.0f}}},
      {"every parameter at its bottom", {{-1, 0.0f}}},
      {"high-pass at its top", {{30, 1.0f}}},
      {"narrow band-pass at the top cutoff", {{22, 0.0f}, {24, 1.0f}, {23, 1.0f}}},
      {"wide band-pass at the top cutoff", {{22, 0.5f}, {24, 1.0f}}},
      {"phaser stages at their top", {{54, 0.0f}, {48, 1.0f}, {49, 1.0f}, {50, 1.0f}, {47, 1.0f}}},
  };
  for (float rate : kRates) {
    SCOPED_TRACE(testing::Message() << rate << " Hz");
    for (const Setting& setting : tops) {
      SCOPED_TRACE(setting.name);
      Plugin plugin(host);
      ASSERT_TRUE(plugin);
      plugin.Start(rate, 512);
      plugin.Chord(0x90, 127);
      AEffect* effect = plugin.operator->();
      for (const auto& [index, value] : setting.values) {
        for (int i = 0; i < effect->numParams; ++i) {
          if (index < 0 || index == i) effect->setParameter(effect, i, value);
        }
      }
      RenderChecked(plugin, Callback::kDouble, 8192, 512);
    }
    Plugin plugin(host);
    plugin.Start(rate, 256);
    plugin.Chord(0x90, 127);
    AEffect* effect = plugin.operator->();
    for (int i = 0; i < effect->numParams; ++i) {
      SCOPED_TRACE(testing::Message() << "parameter " << i);
      const float original = effect->getParameter(effect, i);
      for (float end : {1.0f, 0.0f}) {
        effect->setParameter(effect, i, end);
        RenderChecked(plugin, Callback::kDouble, 512, 256);
      }
      effect->setParameter(effect, i, original);
    }
  }
}

TEST_F(HostMatrix, RateAndBlockChangesBetweenBlocks) {
  Plugin plugin(host);
  ASSERT_TRUE(plugin);
  plugin.Start(44100, 512);
  std::mt19937 random(7);
  int block = 512;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    switch (random() % 10) {
      case 0: {
        // Some hosts switch processing off around a change, some do not.
        const bool cycle = random() % 2;
        if (cycle) plugin.Dispatch(effMainsChanged, 0, 0);
        plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, kRates[random() % std::size(kRates)]);
        if (cycle) plugin.Dispatch(effMainsChanged, 0, 1);
        break;
      }
      case 1:
        block = kBlockSizes[random() % std::size(kBlockSizes)];
        plugin.Dispatch(effSetBlockSize, 0, block);
        break;
      case 2:
        plugin.Chord(0x90, static_cast<uint8_t>(1 + random() % 127));
        break;
      case 3:
        plugin.Chord(0x80, 0);
        break;
      default:
        break;
    }
    // Hosts may deliver fewer frames than announced.
    const int frames = random() % 4 ? block : 1 + static_cast<int>(random() % block);
    RenderChecked(plugin, kCallbacks[random() % 3], frames, frames);
    host.time.samplePos += frames;
  }
}

TEST_F(HostMatrix, BlocksLongerThanAnnouncedAreRenderedWhole) {
  for (Callback callback : kCallbacks) {
    SCOPED_TRACE(static_cast<int>(callback));
    Plugin plugin(host);
    ASSERT_TRUE(plugin);
    plugin.Start(44100, 64);
    plugin.Chord(0x90, 100);
    for (int block = 0; block < 4; ++block) {
      const std::vector<double> both = plugin.Render(callback, 4096, 0.125);
      EXPECT_EQ(FirstSampleOutOfBounds(both.data(), 2 * 4096), -1);
    }
  }
}

TEST_F(HostMatrix, ProcessingBeforeOpen) {
  for (Callback callback : kCallbacks) {
    SCOPED_TRACE(static_cast<int>(callback));
    Plugin plugin(host);
    ASSERT_TRUE(plugin);
    plugin.Chord(0x90, 100);
    RenderChecked(plugin, callback, 3000, 1000);
    RenderChecked(plugin, callback, 3000, 3000);
    plugin.Dispatch(effOpen);
    RenderChecked(plugin, callback, 3000, 512);
  }
}

TEST_F(HostMatrix, StateRestoredIntoAFreshInstanceSavesTheSame) {
  Plugin edited(host);
  ASSERT_TRUE(edited);
  edited.Start(48000, 256);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto check = [&](const char* state) {
    SCOPED_TRACE(state);
    const std::vector<uint8_t> program = edited.Chunk(false);
    const std::vector<uint8_t> bank = edited.Chunk(true);
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(bank.empty());
    Plugin fresh(host);
    EXPECT_EQ(fresh.SetChunk(program, false), 1);
    EXPECT_EQ(fresh.Chunk(false), program);
    Plugin freshBank(host);
    EXPECT_EQ(freshBank.SetChunk(bank, true), 1);
    EXPECT_EQ(freshBank.Chunk(true), BankAsRestored(bank));
  };
  check("factory state");
  for (int program : {3, 14, 84, 85, 99}) {
    edited.Dispatch(effSetProgram, 0, program);
    check("a factory or empty program");
  }
  for (int i = 0; i < edited->numParams; ++i)
    edited->setParameter(edited.operator->(), i, unit(random));
  char name[] = "edited in the host";
  edited.Dispatch(effSetProgramName, 0, 0, name);
  check("every parameter edited");
  RenderChecked(edited, Callback::kDouble, 4800, 256);
  check("after rendering");
}

// A host that ends without effClose: the process exits (static destructors run) while the
// instance lives, with the library still loaded or already unloaded.
[[noreturn]] void PlayAndExitWithoutClose(bool unload) {
  static TestHost exitHost(TestHost::Mode::kLean);
  auto* library = new PluginLibrary(ZELK_PLUGIN_PATH);
  // Kept reachable, so a leak checker at exit sees the host's choice rather than a leak.
  static AEffect* live = library->entry(exitHost.Callback());
  live->dispatcher(live, effOpen, 0, 0, nullptr, 0.0f);
  MidiList midi;
  midi.Add(0, 0x90, 60, 100);
  live->dispatcher(live, effProcessEvents, 0, 0, midi.Events(), 0.0f);
  std::vector<float> l(512), r(512);
  float* outputs[2] = {l.data(), r.data()};
  live->processReplacing(live, nullptr, outputs, 512);
  if (unload) delete library;
  std::exit(0);
}

TEST(HostMatrixExit, ExitWithoutEffClose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayAndExitWithoutClose(false), testing::ExitedWithCode(0), "") << "library loaded";
  EXPECT_EXIT(PlayAndExitWithoutClose(true), testing::ExitedWithCode(0), "") << "library unloaded";
}

}  // namespace zelk
