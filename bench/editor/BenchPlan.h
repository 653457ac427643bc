#pragma once

#include <cstdint>

namespace zelk {

// What one run of the editor benchmark does: the workload the audio thread plays, the phases
// the host's UI thread goes through and the knob drag, shared by the X11 and the Win32 host.
namespace BenchPlan {

constexpr int kSampleRateHz = 44100;
constexpr int kBlockFrames = 128;
// The real time one block stands for: its call must return within it.
constexpr int64_t kBlockNs = int64_t{kBlockFrames} * 1000000000 / kSampleRateHz;
// The start of block k, counted from the first block (exact, so the deadlines do not drift).
constexpr int64_t BlockStartNs(int64_t k) { return k * kBlockFrames * 1000000000 / kSampleRateHz; }
constexpr int kVoices = 8;
constexpr int kFirstKey = 40;  // voices on keys 40, 42, ..., velocity 100, held to the end

enum Phase : int { kWarmUp, kOpening, kIdle, kDragging, kClosing, kClosed, kPhaseCount };
constexpr const char* kPhaseNames[kPhaseCount] = {"warm-up",  "opening", "idle",
                                                  "dragging", "closing", "closed"};
// Milliseconds each phase lasts from its start. Opening covers the light sweep of the first
// editor in a process (48 paint ticks at 18 per second); closing is the effEditClose call and
// what follows it, kept apart so the closed phase is the reference the goal is measured by.
constexpr int kPhaseMs[kPhaseCount] = {1000, 3000, 4000, 2000, 500, 4000};

// Hosts call effEditIdle at about 30 Hz while an editor is open.
constexpr int64_t kIdleIntervalNs = 33333333;

// The drag, in editor pixels: the "filter cutoff frequency" knob of the full-size view, pressed
// 200 ms into the phase, then 150 moves 10 ms apart of 2 pixels each, up 40 pixels and back
// again, then released.
constexpr int kKnobX = 440;
constexpr int kKnobY = 295;
constexpr int64_t kPressAfterNs = 200000000;
constexpr int kDragMoves = 150;
constexpr int64_t kDragMoveNs = 10000000;
constexpr int kDragStep = 2;
constexpr int kDragSpan = 40;
// The knob's y after move i (1-based): a triangle wave over the span.
constexpr int DragY(int i) {
  const int travel = (i * kDragStep) % (2 * kDragSpan);
  return kKnobY - (travel <= kDragSpan ? travel : 2 * kDragSpan - travel);
}

// The goal: in every phase the worst call at most this times the worst with the editor closed.
constexpr double kGoalRatio = 1.5;

}  // namespace BenchPlan

}  // namespace zelk
