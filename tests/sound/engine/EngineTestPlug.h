#pragma once

#include <utility>
#include <vector>

#include "synth/EnginePlug.h"
#include "synth/engine/core/IndicatorSnapshot.h"

namespace zelk {

// The synthesizer's engine plug-in, the adapter SynthPlug is built on, without the editor: it
// records what the engine tells the editor.
class EngineTestPlug : public synth::EnginePlug {
public:
  explicit EngineTestPlug(audioMasterCallback host)
      : synth::EnginePlug(host, "0-2", 100, "engine test", "", 1, 1, 1) {}

  void ShowKeyState(int key, bool on) override { keyStates.emplace_back(key, on); }
  void ShowWheel(double value, bool pitch) override { wheels.emplace_back(value, pitch); }
  void ShowStereoCable(bool on) override { stereoCable.push_back(on); }
  void FeedIndicators(const zelk::engine::IndicatorSnapshot& snapshot) override {
    snapshots.push_back(snapshot);
  }

  std::vector<std::pair<int, bool>> keyStates;
  std::vector<std::pair<double, bool>> wheels;
  std::vector<bool> stereoCable;
  std::vector<zelk::engine::IndicatorSnapshot> snapshots;
};

}  // namespace zelk
