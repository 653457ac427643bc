#pragma once

#include <cstdint>
#include <vector>

#include "plug/IPlugBase.h"

namespace zelk {

// A plug-in base with no plug-in format under it: what it would tell the host is recorded
// instead (the begin, value and end of each edit, and how often the editor's size changed), the
// host it asks reports 120 BPM in 4/4 at position 0, and MIDI sent to it is taken. The editor
// and graphics suites build their test plug-ins on it.
class RecordingPlugBase : public plug::IPlugBase {
public:
  struct Edit {
    int paramIndex;
    double normalized;
  };

  using plug::IPlugBase::IPlugBase;

  void BeginHostEdit(int paramIndex) override { begun.push_back(paramIndex); }
  void NotifyHostOfParam(int paramIndex, double normalized) override;
  void EndHostEdit(int paramIndex) override { ended.push_back(paramIndex); }
  int64_t HostSamplePosition() override { return 0; }
  double HostTempo() override { return 120.0; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override { ++editorRectUpdates; }
  void AdaptToHost() override {}
  bool SendMidiEvent(const platform::IMidiEvent&) override { return true; }
  bool SendMidiEvents(const platform::IMidiEvent*, int) override { return true; }

  std::vector<int> begun;
  std::vector<int> ended;
  std::vector<Edit> edits;
  int editorRectUpdates = 0;
};

}  // namespace zelk
