// zelk.so allocates nothing on the heap inside its process callbacks, nor while it queues MIDI,
// over ten seconds of notes, controllers, automation and transport changes, nor when MIDI
// selects a program, a bank, or moves any controller.
#include <cmath>
#include <vector>

#include "synth/ParamTable.h"
#include "tests/support/EngineAbiFixture.h"
#include "tests/support/AllocationCounter.h"

namespace zelk {

namespace {

audioMasterCallback gRecording = nullptr;

// The recording host itself allocates as it records; that is not the plug-in's doing.
intptr_t VSTCALLBACK UncountedHost(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                   void* ptr, float opt) {
  AllocationCounter::Paused paused;
  return gRecording(effect, opcode, index, value, ptr, opt);
}

// Allocations of this thread during the call: the plug-in's other threads are not the process
// callbacks' doing.
template <typename F>
long ThreadAllocationsDuring(F&& call) {
  const long before = AllocationCounter::ThreadAllocations();
  {
    AllocationCounter::Armed armed;
    call();
  }
  return AllocationCounter::ThreadAllocations() - before;
}

class RealtimeAllocation : public EngineAbiFixture {
protected:
  void SetUp() override {
    gRecording = host.Callback();
    const long before = AllocationCounter::ThreadAllocations();
    {
      AllocationCounter::Armed armed;
      Make(UncountedHost);
    }
    constructionAllocations = AllocationCounter::ThreadAllocations() - before;
    ASSERT_NE(effect, nullptr);
    Open(*instance);
  }

  long constructionAllocations = 0;
};

TEST_F(RealtimeAllocation, NoHeapAllocationWhileProcessing) {
  // The counter sees the plug-in library's own allocations.
  ASSERT_GT(constructionAllocations, 0);
  Patch(
      {{kParamVoiceMode, kVoicePoly16}, {kParamSyncBeats, kSyncHalf}, {kParamSyncFilterEnv, 1.0}});

  std::vector<double> left(2048), right(2048);
  std::vector<float> leftF(2048), rightF(2048);
  double* outputs[2] = {left.data(), right.data()};
  float* outputsF[2] = {leftF.data(), rightF.data()};
  const int modes[] = {kVoicePoly16, kVoiceUnison8, kVoiceDuo,
                       kVoiceMono,   kVoiceNoise,   kVoicePoly8};

  long processAllocations = 0;
  long eventAllocations = 0;
  long position = 0;
  int frames = 0;
  for (int block = 0; frames < 10 * 44100; ++block) {
    // Notes, controllers, wheels and the pedal, queued as the host delivers them.
    std::vector<Midi> events;
    const uint8_t key = uint8_t(36 + (block * 7) % 48);
    if (block % 3 == 0) events.push_back({block % 500, 0x90, key, uint8_t(40 + block % 80)});
    if (block % 3 == 2) events.push_back({17, 0x80, uint8_t(36 + ((block - 2) * 7) % 48), 0});
    events.push_back({(block * 13) % 512, 0xB0, 74, uint8_t(block % 128)});
    events.push_back({100, 0xB0, 1, uint8_t((block * 5) % 128)});
    events.push_back({200, 0xE0, 0, uint8_t((block * 3) % 128)});
    if (block % 40 == 0) events.push_back({0, 0xB0, 64, uint8_t(block % 80 == 0 ? 127 : 0)});
    if (block % 25 == 0) events.push_back({300, 0xB0, 93, uint8_t((block * 11) % 128)});
    if (block % 31 == 0) events.push_back({301, 0xB0, 112, uint8_t((block * 11) % 60)});
    eventAllocations += ThreadAllocationsDuring([&] { Send(events); });

    // Host automation between blocks.
    effect->setParameter(effect, kParamCutoff, float((block % 100) / 100.0));
    effect->setParameter(effect, kParamEffectLevel, float(0.5 + 0.5 * std::sin(block * 0.05)));
    effect->setParameter(effect, kParamDrive, float((block % 50) / 50.0));
    if (block % 60 == 0) {
      const int mode = modes[(block / 60) % 6];
      effect->setParameter(effect, kParamVoiceMode, float(mode / 7.0));
    }
    if (block % 90 == 0)
      effect->setParameter(effect, kParamPortamento, float((block % 180) / 360.0));
    effect->setParameter(effect, kParamLfo, float((block % 20) / 40.0));

    // A transport that runs, stops for a while and runs again; host blocks of several sizes.
    if (block % 200 < 150) position += 512;
    host.time.samplePos = static_cast<double>(position);
    const int n = block % 7 == 0 ? 2048 : block % 5 == 0 ? 300 : 512;
    processAllocations += ThreadAllocationsDuring([&] {
      if (block % 2 == 0)
        effect->processDoubleReplacing(effect, nullptr, outputs, n);
      else
        effect->processReplacing(effect, nullptr, outputsF, n);
    });
    frames += n;
  }
  EXPECT_EQ(processAllocations, 0);
  EXPECT_EQ(eventAllocations, 0);
}

// Every slot, the factory sounds and the empty slots a program change fills with the current
// values, each after a bank select; every controller at both ends and in the middle; pressure,
// bend, clock and SysEx; and a block with far more events than the queue holds.
TEST_F(RealtimeAllocation, NoHeapAllocationForAnyMidiInput) {
  const int programs = effect->numPrograms;
  ASSERT_EQ(programs, 100);
  std::vector<double> left(kBlock), right(kBlock);
  double* outputs[2] = {left.data(), right.data()};
  char sysexBytes[] = {char(0xF0), 0x7E, 0x7F, 0x09, 0x01, char(0xF7)};
  // The host's SysEx record: the common event header, then the length and the bytes.
  struct SysExEvent {
    int32_t type, byteSize, deltaFrames, flags, dumpBytes;
    intptr_t reserved1;
    char* dump;
    intptr_t reserved2;
  } sysex{kVstSysExType, sizeof(SysExEvent), 0, 0, sizeof sysexBytes, 0, sysexBytes, 0};
  struct {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];
  } sysexList{1, 0, {reinterpret_cast<VstEvent*>(&sysex), nullptr}};

  // Allocations while the events arrive and the next block renders; the lists are built
  // before counting starts.
  auto counted = [&](auto&& deliver) {
    return ThreadAllocationsDuring([&] {
      deliver();
      effect->processDoubleReplacing(effect, nullptr, outputs, kBlock);
    });
  };
  for (int slot = 0; slot < programs; ++slot) {
    const std::vector<Midi> events = {{0, 0xB0, 0, uint8_t(slot % 2)},
                                      {0, 0xB0, 32, 0},
                                      {10, 0xC0, uint8_t(slot), 0},
                                      {20, 0x90, 60, 100}};
    EXPECT_EQ(counted([&] { Send(events); }), 0) << "program " << slot;
    EXPECT_EQ(effect->dispatcher(effect, effGetProgram, 0, 0, nullptr, 0.0f), slot);
  }
  for (int controller = 0; controller < 128; ++controller) {
    for (uint8_t value : {uint8_t(0), uint8_t(64), uint8_t(127)}) {
      const std::vector<Midi> events = {{5, 0xB0, uint8_t(controller), value},
                                        {6, 0xB1, uint8_t(controller), value}};
      EXPECT_EQ(counted([&] { Send(events); }), 0)
          << "controller " << controller << " at " << int(value);
    }
  }
  const std::vector<Midi> others = {{0, 0xA0, 60, 90},   {1, 0xD0, 70, 0}, {2, 0xE0, 0, 0},
                                    {3, 0xE0, 127, 127}, {4, 0xF8, 0, 0},  {5, 0x80, 60, 0}};
  EXPECT_EQ(counted([&] { Send(others); }), 0) << "pressure, bend and clock";
  auto sendSysEx = [&] { effect->dispatcher(effect, effProcessEvents, 0, 0, &sysexList, 0.0f); };
  EXPECT_EQ(counted(sendSysEx), 0) << "SysEx";

  std::vector<std::vector<Midi>> flood(60);
  for (int i = 0; i < 60 * 256; ++i) {
    const uint8_t status = i % 3 == 0 ? 0x90 : i % 3 == 1 ? 0xB0 : 0x80;
    flood[i / 256].push_back({i % kBlock, status, uint8_t(36 + i % 48), uint8_t(i % 128)});
  }
  auto sendFlood = [&] {
    for (const std::vector<Midi>& events : flood) Send(events);
  };
  EXPECT_EQ(counted(sendFlood), 0) << "flood";
}

}  // namespace

}  // namespace zelk
