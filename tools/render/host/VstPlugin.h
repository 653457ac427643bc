#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plug/VstAbi.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/SharedLibrary.h"

namespace zelk::render {

// One VST 2.4 plug-in instance, created through the library's exported entry point and driven
// the way hosts do: open, sample rate, block size, switch on; switch off and close at the end.
// Failures the user can act on throw HostError.
class VstPlugin {
public:
  // Loads the library and creates the instance, whose callbacks go to host (which must outlive
  // this object). Then opens it and sets the sample rate and the largest block size.
  VstPlugin(const std::string& path, HostCallback& host, double sampleRate, int32_t blockSize);
  // Switches the instance off if it is on, closes it and unloads the library.
  ~VstPlugin();
  VstPlugin(const VstPlugin&) = delete;
  VstPlugin& operator=(const VstPlugin&) = delete;

  const std::string& Path() const { return mLibrary->Path(); }
  AEffect* Effect() const { return mEffect; }
  int32_t NumInputs() const { return mEffect->numInputs; }
  int32_t NumOutputs() const { return mEffect->numOutputs; }
  int32_t NumParams() const { return mEffect->numParams; }
  int32_t NumPrograms() const { return mEffect->numPrograms; }
  bool HasFlag(int32_t flag) const { return (mEffect->flags & flag) != 0; }
  double SampleRate() const { return mSampleRate; }
  int32_t BlockSize() const { return mBlockSize; }

  std::string ParamName(int32_t index) const;
  std::string ParamLabel(int32_t index) const;
  std::string ParamDisplay(int32_t index) const;
  float GetParam(int32_t index) const;
  void SetParam(int32_t index, float normalized);

  // Program names come from effGetProgramNameIndexed; for plug-ins that do not answer it the
  // program is selected and its name read with effGetProgramName.
  std::vector<std::string> ProgramNames();
  int32_t CurrentProgram() const;
  void SetProgram(int32_t index);

  enum class ChunkScope { kProgram, kBank };
  // The current program's or the whole bank's state as the plug-in stores it (effGetChunk).
  std::vector<uint8_t> GetChunk(ChunkScope scope);
  // Throws HostError when the plug-in refuses the data.
  void SetChunk(ChunkScope scope, const std::vector<uint8_t>& data);
  std::string CurrentProgramName() const;

  void Resume();   // effMainsChanged (1)
  void Suspend();  // effMainsChanged (0)
  bool Running() const { return mRunning; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0) const;

private:
  std::string Text(int32_t opcode, int32_t index) const;

  std::unique_ptr<SharedLibrary> mLibrary;
  AEffect* mEffect = nullptr;
  double mSampleRate;
  int32_t mBlockSize;
  bool mRunning = false;
};

}  // namespace zelk::render
