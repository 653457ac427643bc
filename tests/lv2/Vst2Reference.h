/*
 * Takes a plug-in through a host's life cycle: opened and switched on by the constructor, closed
 * by the destructor. MIDI waits in mEvents until Run hands it over and renders one block into
 * mAudio, which the next Run overwrites. When loading fails effect stays null, so check Valid()
 * before dispatching or running.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/PluginLibrary.h"
#include "tests/support/TestHost.h"
#include "tools/render/host/VstEventList.h"

namespace zelk {

// The VST 2.4 build, zelk.so, loaded as a host loads it, for renders and chunks the LV2 plug-in
// is held to: the host's transport plays from 0 at the tempo given.
class Vst2Reference {
public:
  // Tempo and rate are set before the entry point is called, so they are in place for anything the
  // plug-in asks while it is built.
  Vst2Reference(double rate, int blockFrames, double tempo) : mBlock(blockFrames) {
    host.time.tempo = tempo;
    host.time.sampleRate = rate;
    if (!library.entry) return;
    effect = library.entry(host.Callback());
    if (!effect) return;
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    Dispatch(effSetBlockSize, 0, blockFrames);
    Dispatch(effMainsChanged, 0, 1);
    for (auto& channel : mAudio) channel.assign(blockFrames, 0.0f);
  }
  ~Vst2Reference() {
    if (effect) Dispatch(effClose);
  }

  bool Valid() const { return effect != nullptr; }
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  void Midi(int32_t frame, std::vector<uint8_t> bytes) {
    mEvents.AddMidi(frame, bytes.data(), static_cast<int>(bytes.size()));
  }
  void Run() {
    if (!mEvents.Empty()) Dispatch(effProcessEvents, 0, 0, mEvents.Events());
    mEvents.Clear();
    // The position is that of the block's first frame: with 512-frame blocks, 0 and then 512.
    host.time.samplePos = static_cast<double>(mPosition);
    float* outputs[2] = {mAudio[0].data(), mAudio[1].data()};
    effect->processReplacing(effect, nullptr, outputs, mBlock);
    mPosition += mBlock;
  }
  const float* Left() const { return mAudio[0].data(); }
  const float* Right() const { return mAudio[1].data(); }
  std::vector<uint8_t> Chunk() {
    void* data = nullptr;
    // Index 1 asks for the current program, not the whole bank. The plug-in owns the bytes, hence
    // the copy.
    const intptr_t size = Dispatch(effGetChunk, 1, 0, &data);
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
  }

  PluginLibrary library{ZELK_PLUGIN_PATH};
  TestHost host{TestHost::Mode::kLean};
  AEffect* effect = nullptr;

private:
  int mBlock;
  int64_t mPosition = 0;
  std::vector<float> mAudio[2];
  zelk::render::VstEventList mEvents;
};

}  // namespace zelk
