#pragma once

#include <array>
#include <utility>
#include <vector>

#include "plug/IMidiEvent.h"
#include "synth/ParamTable.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/IndicatorSnapshot.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/SynthEngine.h"
#include "synth/engine/core/Transport.h"

namespace zelk {

// The engine driven the way its adapter drives it, with no plug-in around it: the plain values
// held here as the adapter's parameters hold them (limited to their range; a value the engine
// moves takes the table's mapping from normalised to plain), the host's blocks cut into slices
// of the block size, a program change loading the factory program, and everything the engine
// tells its sinks and the editor recorded.
class EngineInstance : public engine::EditorHooks,
                       public engine::ParamSink,
                       public engine::MidiSink {
public:
  static constexpr double kTempo = 120.0;

  EngineInstance();
  EngineInstance(const EngineInstance&) = delete;
  EngineInstance& operator=(const EngineInstance&) = delete;

  // As a host opens it: the rate and block size, every value pushed, then a reset.
  void Open(double sampleRate, int blockFrames);
  // Prepared and reset again at the same rate and block size, as a suspend does.
  void Restart();
  // Limited to the parameter's range and pushed, as a host's edit.
  void SetParam(int index, double value);
  double Value(int index) const { return mValues[index]; }
  double Normalized(int index) const;
  // A factory program's values limited, pushed, and a restart; other numbers change nothing.
  void LoadProgram(int program) override;

  void HandleMidiEvent(const platform::IMidiEvent& event) { mEngine.HandleMidiEvent(event); }
  // One host block, in slices of the block size; returns the left channel, the right one is
  // kept in lastRight.
  std::vector<double> Render(int frames);

  engine::SynthEngine& Engine() { return mEngine; }
  const engine::SynthEngine& Engine() const { return mEngine; }

  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override;
  void SendMidi(const platform::IMidiEvent& event) override { midiOut.push_back(event); }
  void ShowKeyState(int key, bool on) override { keyStates.emplace_back(key, on); }
  void ShowWheel(double value, bool pitch) override { wheels.emplace_back(value, pitch); }
  void ShowStereoCable(bool on) override { stereoCable.push_back(on); }
  void FeedIndicators(const engine::IndicatorSnapshot& snapshot) override {
    snapshots.push_back(snapshot);
  }

  // The host's position and tempo, read at the first slice of each block.
  engine::Transport transport;

  struct Moved {
    int param;
    double normalized;
    bool showInEditor;
  };
  std::vector<Moved> moved;
  std::vector<int> programs;
  std::vector<platform::IMidiEvent> midiOut;
  std::vector<std::pair<int, bool>> keyStates;
  std::vector<std::pair<double, bool>> wheels;
  std::vector<bool> stereoCable;
  std::vector<engine::IndicatorSnapshot> snapshots;
  std::vector<double> lastRight;

private:
  void PushAll();

  engine::SynthEngine mEngine{*this, *this, *this};
  std::array<double, kParamCount> mValues{};
  double mSampleRate = 44100.0;
  int mBlockFrames = 512;
};

}  // namespace zelk
