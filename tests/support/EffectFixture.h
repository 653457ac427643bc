#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/PluginLibrary.h"
#include "tests/support/PluginInstance.h"
#include "tests/support/TestHost.h"

namespace zelk {

// One plug-in instance per test, made through the library's entry point with a recording
// host, and the host calls the tests use on it (PluginInstance).
class EffectFixture : public ::testing::Test {
protected:
  explicit EffectFixture(PluginLibrary& library) : mLibrary(library) {}

  void SetUp() override { Make(host.Callback()); }

  // The test's instance, made through the library's entry point for `callback`.
  void Make(audioMasterCallback callback) {
    ASSERT_TRUE(mLibrary.entry) << mLibrary.error;
    instance.emplace(mLibrary.entry, callback);
    effect = instance->Effect();
    ASSERT_NE(effect, nullptr);
  }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return instance->Dispatch(opcode, index, value, ptr, opt);
  }
  std::string Text(int32_t opcode, int32_t index = 0) { return instance->Text(opcode, index); }
  std::vector<uint8_t> Chunk(bool bank) { return instance->Chunk(bank); }
  intptr_t SetChunk(const std::vector<uint8_t>& bytes, bool bank) {
    return instance->SetChunk(bytes, bank);
  }
  std::vector<float> Params() { return instance->Params(); }

  PluginLibrary& mLibrary;
  TestHost host;
  std::optional<PluginInstance> instance;
  AEffect* effect = nullptr;
};

}  // namespace zelk
