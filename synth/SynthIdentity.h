#pragma once

#include <cstdint>

namespace zelk::synth {

// Who the synthesizer is, in every plug-in format.
inline constexpr int kVendorVersion = 0x10201;  // 1.2.1
inline constexpr int kUniqueID = 0x5A656C6B;    // 'Zelk'
inline constexpr int kVendorID = 0x5661726E;    // 'Varn'
inline constexpr const char* kVendorName = "Varno";
inline constexpr const char* kEffectName = "Zelk (no SSE2)";
// The program every instance starts with.
inline constexpr const char* kStartPreset = "Accept No Substitute";
// Program slots: the factory bank, then programs at the table defaults.
inline constexpr int kProgramSlots = 100;

// The editor's full-size view and its redraw rate.
inline constexpr int kEditorWidth = 1000;
inline constexpr int kEditorHeight = 524;
inline constexpr int kEditorFramesPerSecond = 18;

}  // namespace zelk::synth
