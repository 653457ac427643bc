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

  const std::string& Path() const { return library_->Path(); }
  AEffect* Effect() const { return effect_; }
  int32_t NumInputs() const { return effect_->numInputs; }
  int32_t NumOutputs() const { return effect_->numOutputs; }
  int32_t NumParams() const { return effect_->numParams; }
  int32_t NumPrograms() const { return effect_->numPrograms; }
  bool HasFlag(int32_t flag) const { return (effect_->flags & flag) != 0; }
  double SampleRate() const { return sampleRate_; }
  int32_t BlockSize() const { return blockSize_; }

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

  // The current program's state as the plug-in stores it (effGetChunk for one program).
  std::vector<uint8_t> GetProgramChunk();
  // Throws HostError when the plug-in refuses the data.
  void SetProgramChunk(const std::vector<uint8_t>& data);

  void Resume();   // effMainsChanged (1)
  void Suspend();  // effMainsChanged (0)
  bool Running() const { return running_; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0) const;

 private:
  std::string Text(int32_t opcode, int32_t index) const;

  std::unique_ptr<SharedLibrary> library_;
  AEffect* effect_ = nullptr;
  double sampleRate_;
  int32_t blockSize_;
  bool running_ = false;
};

}  // namespace zelk::render
