/*
 * Keeps a plain value per parameter and drives the engine from them. Edits and program loads
 * change the stored values first and then push them, while a move by the engine goes the other way
 * and is stored without a push. Opening and loading a program both end in a restart, which
 * prepares the engine and then resets it with the current transport.
 */
#include "tests/support/EngineInstance.h"

#include <algorithm>
#include <cmath>

#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"

using zelk::engine::EngineContext;

namespace zelk {

namespace {

double Limited(int index, double value) {
  const ParamRow& row = ParamTable()[index];
  return std::clamp(value, row.min, row.max);
}

}  // namespace

EngineInstance::EngineInstance() {
  for (const ParamRow& row : ParamTable()) mValues[row.index] = row.defaultValue;
  transport.tempo = kTempo;
}

void EngineInstance::Open(double sampleRate, int blockFrames) {
  mSampleRate = sampleRate;
  mBlockFrames = blockFrames;
  PushAll();
}

void EngineInstance::Restart() {
  mEngine.Prepare(EngineContext{mSampleRate, mBlockFrames});
  // At 44100 Hz and 120 beats per minute this gives 22050 samples. A tempo of zero or less gives 0
  // instead of a division by zero.
  transport.samplesPerBeat = transport.tempo > 0.0 ? mSampleRate / transport.tempo * 60.0 : 0.0;
  mEngine.Reset(transport);
}

void EngineInstance::SetParam(int index, double value) {
  mValues[index] = Limited(index, value);
  mEngine.SetParam(index, mValues[index]);
}

// Inverts the mapping in ParamMovedByEngine: with a range of 0 to 100 and a curve of 2, the value
// 25 gives 0.5.
double EngineInstance::Normalized(int index) const {
  const ParamRow& row = ParamTable()[index];
  return std::pow((mValues[index] - row.min) / (row.max - row.min), 1.0 / row.curve);
}

void EngineInstance::LoadProgram(int program) {
  // Recorded before the range check, so requests for programs outside the bank show up too.
  programs.push_back(program);
  if (program < 0 || program >= kFactoryPresetCount) return;
  const std::array<double, kParamCount> values = StoredValues(FactoryBank()[program]);
  for (int i = 0; i < kParamCount; ++i) mValues[i] = Limited(i, values[i]);
  PushAll();
}

void EngineInstance::PushAll() {
  for (int i = 0; i < kParamCount; ++i) mEngine.SetParam(i, mValues[i]);
  Restart();
}

std::vector<double> EngineInstance::Render(int frames) {
  std::vector<double> left(frames), right(frames);
  transport.samplesPerBeat = transport.tempo > 0.0 ? mSampleRate / transport.tempo * 60.0 : 0.0;
  transport.hostBlockFrames = frames;
  // The last slice takes what is left: 1200 frames in blocks of 512 run as 512, 512 and 176.
  for (int start = 0; start < frames; start += mBlockFrames) {
    transport.sliceStart = start;
    double* outputs[2] = {left.data() + start, right.data() + start};
    mEngine.ProcessBlock(outputs, std::min(mBlockFrames, frames - start), transport);
  }
  transport.sliceStart = 0;
  lastRight = right;
  return left;
}

double EngineInstance::ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) {
  // Records the value as the engine sent it, before the clamp below.
  moved.push_back({paramIndex, normalized, showInEditor});
  const ParamRow& row = ParamTable()[paramIndex];
  const double x = std::clamp(normalized, 0.0, 1.0);
  double v = row.min + std::pow(x, row.curve) * (row.max - row.min);
  // Rounds to the nearest multiple of the step, halves upward: with a step of 1, 2.5 becomes 3.
  // Rounding up can pass the maximum, hence the limit on the next line.
  if (row.kind != ParamKind::kDouble) v = std::floor(v / row.step + 0.5) * row.step;
  mValues[paramIndex] = std::min(v, row.max);
  return mValues[paramIndex];
}

}  // namespace zelk
