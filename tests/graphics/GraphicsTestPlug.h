#pragma once

#include <vector>

#include "plug/IPlugBase.h"

// A plug-in base with three parameters (a double 0..10, an enum with value texts, a bool) that
// records what the editor tells it.
class GraphicsTestPlug : public IPlugBase {
public:
  enum Param { kLevel, kShape, kSwitch, kNumParams };
  struct Edit {
    int paramIndex;
    double normalized;
  };

  GraphicsTestPlug();

  void BeginHostEdit(int paramIndex) override;
  void NotifyHostOfParam(int paramIndex, double normalized) override;
  void EndHostEdit(int paramIndex) override;
  int64_t HostSamplePosition() override { return 0; }
  double HostTempo() override { return 120.0; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override { ++editorRectUpdates; }
  void AdaptToHost() override {}
  bool SendMidiEvent(const IMidiEvent&) override { return true; }
  bool SendMidiEvents(const IMidiEvent*, int) override { return true; }

  std::vector<int> begun;
  std::vector<int> ended;
  std::vector<Edit> edits;
  int editorRectUpdates = 0;
};
