#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/ParamTable.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"

namespace zelk {

// The engine's sinks and editor hooks with no plug-in behind them. A parameter the engine moves
// takes the table's mapping from normalised to plain; everything the engine says is recorded.
class EngineSinkRecorder : public zelk::engine::EditorHooks,
                           public zelk::engine::ParamSink,
                           public zelk::engine::MidiSink {
public:
  struct Moved {
    int param;
    double normalized;
    bool showInEditor;
  };

  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override {
    moved.push_back({paramIndex, normalized, showInEditor});
    return Plain(paramIndex, normalized);
  }
  static double Plain(int paramIndex, double normalized) {
    const ParamRow& row = ParamTable()[paramIndex];
    double v = row.min + std::pow(normalized, row.curve) * (row.max - row.min);
    if (row.kind != ParamKind::kDouble) v = std::floor(v / row.step + 0.5) * row.step;
    return std::min(v, row.max);
  }
  void LoadProgram(int program) override { programs.push_back(program); }
  void SendMidi(const platform::IMidiEvent& event) override { midiOut.push_back(event); }

  void ShowKeyState(int, bool) override {}
  void ShowWheel(double, bool) override {}
  void ShowStereoCable(bool) override {}
  void FeedIndicators(const zelk::engine::IndicatorSnapshot&) override {}

  std::vector<Moved> moved;
  std::vector<int> programs;
  std::vector<platform::IMidiEvent> midiOut;
};

}  // namespace zelk
