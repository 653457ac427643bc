#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "plug/IMidiEvent.h"
#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"
#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/EngineContext.h"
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
// tells its sinks and the editor recorded. Loop is the engine's voice loop: its voice lanes,
// or a loop the tests hold them to.
template <class Loop>
class BasicEngineInstance : public engine::EditorHooks,
                            public engine::ParamSink,
                            public engine::MidiSink {
public:
  static constexpr double kTempo = 120.0;

  BasicEngineInstance() {
    for (const ParamRow& row : ParamTable()) mValues[row.index] = row.defaultValue;
    transport.tempo = kTempo;
  }
  BasicEngineInstance(const BasicEngineInstance&) = delete;
  BasicEngineInstance& operator=(const BasicEngineInstance&) = delete;

  // As a host opens it: the rate and block size, every value pushed, then a reset.
  void Open(double sampleRate, int blockFrames) {
    mSampleRate = sampleRate;
    mBlockFrames = blockFrames;
    PushAll();
  }
  // Prepared and reset again at the same rate and block size, as a suspend does.
  void Restart() {
    mEngine.Prepare(engine::EngineContext{mSampleRate, mBlockFrames});
    transport.samplesPerBeat = SamplesPerBeat();
    mEngine.Reset(transport);
  }
  // Limited to the parameter's range and pushed, as a host's edit.
  void SetParam(int index, double value) {
    mValues[index] = Limited(index, value);
    mEngine.SetParam(index, mValues[index]);
  }
  double Value(int index) const { return mValues[index]; }
  double Normalized(int index) const {
    const ParamRow& row = ParamTable()[index];
    return std::pow((mValues[index] - row.min) / (row.max - row.min), 1.0 / row.curve);
  }
  // A factory program's values limited, pushed, and a restart; other numbers change nothing.
  void LoadProgram(int program) override {
    programs.push_back(program);
    if (program < 0 || program >= kFactoryPresetCount) return;
    const std::array<double, kParamCount> values = StoredValues(FactoryBank()[program]);
    for (int i = 0; i < kParamCount; ++i) mValues[i] = Limited(i, values[i]);
    PushAll();
  }

  void HandleMidiEvent(const platform::IMidiEvent& event) { mEngine.HandleMidiEvent(event); }
  // One host block, in slices of the block size; returns the left channel, the right one is
  // kept in lastRight.
  std::vector<double> Render(int frames) {
    std::vector<double> left(frames), right(frames);
    transport.samplesPerBeat = SamplesPerBeat();
    transport.hostBlockFrames = frames;
    for (int start = 0; start < frames; start += mBlockFrames) {
      transport.sliceStart = start;
      double* outputs[2] = {left.data() + start, right.data() + start};
      mEngine.ProcessBlock(outputs, std::min(mBlockFrames, frames - start), transport);
    }
    transport.sliceStart = 0;
    lastRight = right;
    return left;
  }

  engine::BasicSynthEngine<Loop>& Engine() { return mEngine; }
  const engine::BasicSynthEngine<Loop>& Engine() const { return mEngine; }

  double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) override {
    moved.push_back({paramIndex, normalized, showInEditor});
    const ParamRow& row = ParamTable()[paramIndex];
    const double x = std::clamp(normalized, 0.0, 1.0);
    double v = row.min + std::pow(x, row.curve) * (row.max - row.min);
    if (row.kind != ParamKind::kDouble) v = std::floor(v / row.step + 0.5) * row.step;
    mValues[paramIndex] = std::min(v, row.max);
    return mValues[paramIndex];
  }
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
  static double Limited(int index, double value) {
    const ParamRow& row = ParamTable()[index];
    return std::clamp(value, row.min, row.max);
  }
  double SamplesPerBeat() const {
    return transport.tempo > 0.0 ? mSampleRate / transport.tempo * 60.0 : 0.0;
  }
  void PushAll() {
    for (int i = 0; i < kParamCount; ++i) mEngine.SetParam(i, mValues[i]);
    Restart();
  }

  engine::BasicSynthEngine<Loop> mEngine{*this, *this, *this};
  std::array<double, kParamCount> mValues{};
  double mSampleRate = 44100.0;
  int mBlockFrames = 512;
};

using EngineInstance = BasicEngineInstance<engine::VoiceLanes>;

}  // namespace zelk
