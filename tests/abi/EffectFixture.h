#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/abi/PluginLibrary.h"
#include "tests/support/TestHost.h"

// One plug-in instance per test, made through the library's entry point with a recording
// host, and the dispatcher calls the tests use.
class EffectFixture : public ::testing::Test {
protected:
  explicit EffectFixture(PluginLibrary& library) : mLibrary(library) {}

  void SetUp() override {
    ASSERT_TRUE(mLibrary.entry) << mLibrary.error;
    effect = mLibrary.entry(host.Callback());
    ASSERT_NE(effect, nullptr);
  }
  void TearDown() override {
    if (effect) Dispatch(effClose);
  }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  // The text an opcode writes, or "unchanged" when it writes none.
  std::string Text(int32_t opcode, int32_t index = 0) {
    char text[256] = "unchanged";
    Dispatch(opcode, index, 0, text);
    return text;
  }
  std::vector<uint8_t> Chunk(bool bank) {
    void* data = nullptr;
    const intptr_t size = Dispatch(effGetChunk, bank ? 0 : 1, 0, &data);
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
  }
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank) {
    return Dispatch(effSetChunk, bank ? 0 : 1, static_cast<intptr_t>(bytes.size()),
                    const_cast<uint8_t*>(bytes.data()));
  }
  std::vector<float> Params() {
    std::vector<float> values;
    for (int i = 0; i < effect->numParams; ++i) values.push_back(effect->getParameter(effect, i));
    return values;
  }

  PluginLibrary& mLibrary;
  TestHost host;
  AEffect* effect = nullptr;
};
