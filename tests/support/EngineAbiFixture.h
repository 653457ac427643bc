#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "tests/support/EffectFixture.h"
#include "tests/support/MidiList.h"

namespace zelk {

// zelk.so opened as a host opens it, running at 44.1 kHz with 512-frame blocks, with helpers
// to set plain parameter values through a program chunk, send MIDI and render.
class EngineAbiFixture : public EffectFixture {
protected:
  static constexpr int kBlock = 512;
  static constexpr int kProgrammingBaseline = 54;

  struct Midi {
    int offset;
    uint8_t status, data1, data2;
  };
  struct Stereo {
    std::vector<double> left, right;
  };

  static PluginLibrary& Library() {
    static PluginLibrary library(ZELK_PLUGIN_PATH);
    return library;
  }

  EngineAbiFixture() : EffectFixture(Library()) {}

  void SetUp() override {
    EffectFixture::SetUp();
    ASSERT_NE(effect, nullptr);
    Open(*instance);
  }

  void Open(const PluginInstance& p) { p.Start(44100.0f, kBlock); }

  // "Programming Baseline" with the given plain values on top, loaded as a program chunk.
  void Patch(const std::vector<std::pair<int, double>>& values) { Patch(effect, values); }
  void Patch(AEffect* e, const std::vector<std::pair<int, double>>& values) {
    e->dispatcher(e, effSetProgram, 0, kProgrammingBaseline, nullptr, 0.0f);
    void* data = nullptr;
    const intptr_t size = e->dispatcher(e, effGetChunk, 1, 0, &data, 0.0f);
    ASSERT_GE(size, 12 + 58 * 8);
    std::vector<uint8_t> chunk(static_cast<const uint8_t*>(data),
                               static_cast<const uint8_t*>(data) + size);
    for (const auto& [index, value] : values) std::memcpy(chunk.data() + 12 + 8 * index, &value, 8);
    ASSERT_EQ(
        e->dispatcher(e, effSetChunk, 1, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f),
        1);
  }

  void Send(const std::vector<Midi>& events) { Send(effect, events); }
  // Up to MidiList::kCapacity events; builds the host's list without touching the heap.
  static void Send(AEffect* e, const std::vector<Midi>& events) {
    MidiList list;
    for (const Midi& m : events) list.Add(m.offset, m.status, m.data1, m.data2);
    e->dispatcher(e, effProcessEvents, 0, 0, list.Events(), 0.0f);
  }

  Stereo Render(int frames) { return Render(effect, frames); }
  static Stereo Render(AEffect* e, int frames) {
    Stereo out{std::vector<double>(frames), std::vector<double>(frames)};
    double* outputs[2] = {out.left.data(), out.right.data()};
    e->processDoubleReplacing(e, nullptr, outputs, frames);
    return out;
  }

  static double Peak(const std::vector<double>& x) {
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    return peak;
  }
};

}  // namespace zelk
