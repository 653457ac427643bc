/*
 * Sets up a plug-in with fixed parameters and two filled presets, then notes the framework's
 * callbacks in public members, so that a test can compare the record with what it expects.
 * Rendering, and naming of notes other than one, still go through the base class.
 */
#include "tests/abi/TestPlug.h"

#include <cstdio>

using zelk::plug::IPlugVST;

namespace zelk {

TestPlug::TestPlug(audioMasterCallback host)
    : IPlugVST(host, kNumParams, "1-1 2-2", kNumPresets, "Test Plug", "Test Product", "Test Vendor",
               0x10201, 0x54657374 /* 'Test' */, 0x54657374, 0, true, true, false) {
  ParamAt(kDouble)->DefineDouble("Double", 2.5, 0.0, 10.0, 0.01, "st");
  ParamAt(kInt)->DefineInt("Int", 0, -12, 12, "st");
  ParamAt(kEnum)->DefineEnum("Enum", 0, 8);
  for (int i = 0; i < 8; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "e%d", i);
    ParamAt(kEnum)->AddValueText(i, text);
  }
  ParamAt(kBool)->DefineBool("Bool", false);
  ParamAt(kCurve3)->DefineDouble("Cutoff", 10.0, 10.0, 18000.0, 1.0, "Hz");
  ParamAt(kCurve3)->SetCurve(3.0);
  ParamAt(kCurve2)->DefineDouble("Curve 2", 0.0, 0.0, 1.0, 0.01, "");
  ParamAt(kCurve2)->SetCurve(2.0);
  const PresetPair first[] = {{kDouble, 5.0}, {kInt, 3}};
  AddPresetFromPairs("First", 2, first);
  const PresetPair second[] = {{kDouble, 7.5}, {kBool, 1}};
  AddPresetFromPairs("Second", 2, second);
}

void TestPlug::ParamChanged(int paramIndex) { changed.push_back(paramIndex); }

void TestPlug::ResetProcessing() { ++resets; }

void TestPlug::RenderBlock(double** inputs, double** outputs, int frames) {
  // Both vectors grow by one entry per call, so the same index in each describes the same slice.
  renderedFrames.push_back(frames);
  sliceStarts.push_back(SliceStart());
  if (queryHostTime) {
    lastSamplePosition = HostSamplePosition();
    lastTempo = HostTempo();
  }
  IPlugVST::RenderBlock(inputs, outputs, frames);
}

bool TestPlug::GetNoteName(int note, char* text) {
  // Only note 60 is named here; the base class answers for the rest.
  if (note != 60) return IPlugVST::GetNoteName(note, text);
  std::snprintf(text, 64, "C4");
  return true;
}

}  // namespace zelk
