/*
 * Drives the host's window through the phases on one thread. Enter sets each phase's start on an
 * absolute schedule and publishes it, and IdleUntil fills the time between actions with idle calls
 * and window events. A slow call therefore shortens what is left of its phase instead of delaying
 * the later ones.
 */
#include "bench/editor/EditorScenario.h"

#include "bench/editor/BenchPlan.h"
#include "bench/editor/MonotonicClock.h"

namespace zelk {

using namespace BenchPlan;
using MonotonicClock::NowNs;

EditorScenario::EditorScenario(HostUi& ui, PhaseRecord& record, std::atomic<int>& phase)
    : mUi(ui), mRecord(record), mPhase(phase) {}

int64_t EditorScenario::Enter(int phase) {
  // Phases follow each other on the plan's clock, whatever a call in one of them took.
  mPhaseStart = phase == kWarmUp ? NowNs() : mPhaseStart + int64_t{kPhaseMs[phase - 1]} * 1000000;
  mPhase.store(phase, std::memory_order_relaxed);
  return mPhaseStart + int64_t{kPhaseMs[phase]} * 1000000;
}

void EditorScenario::IdleUntil(int64_t until) {
  for (;;) {
    const int64_t now = NowNs();
    if (now >= until) return;
    if (mEditorOpen && now >= mNextIdle) {
      mUi.IdleEditor();
      mRecord.AddIdle(mPhase.load(std::memory_order_relaxed), NowNs() - now);
      mNextIdle += kIdleIntervalNs;
      // Missed idle calls are dropped, not made up in a burst: one due at 100 ms but made at 180
      // ms is followed by one at about 213 ms.
      if (mNextIdle <= now) mNextIdle = now + kIdleIntervalNs;
      continue;
    }
    mUi.WaitUntil(mEditorOpen && mNextIdle < until ? mNextIdle : until);
  }
}

bool EditorScenario::Run() {
  IdleUntil(Enter(kWarmUp));

  int64_t end = Enter(kOpening);
  if (!mUi.SizeWindow()) return false;
  int64_t called = NowNs();
  mEditorOpen = mUi.OpenEditor();
  mRecord.SetOpenNs(NowNs() - called);
  if (!mEditorOpen) return false;
  mNextIdle = NowNs() + kIdleIntervalNs;
  IdleUntil(end);

  IdleUntil(Enter(kIdle));

  end = Enter(kDragging);
  mUi.MovePointer(kKnobX, kKnobY);
  const int64_t pressed = mPhaseStart + kPressAfterNs;
  IdleUntil(pressed);
  mUi.PressButton();
  for (int i = 1; i <= kDragMoves; ++i) {
    // Times count from the press, so a late move does not push back the next.
    IdleUntil(pressed + i * kDragMoveNs);
    // Move 20 is at y 255, move 40 back at 295; move 150 ends at 275, off the start, so the knob's
    // value can differ afterwards.
    mUi.MovePointer(kKnobX, DragY(i));
  }
  IdleUntil(pressed + (kDragMoves + 1) * kDragMoveNs);
  mUi.ReleaseButton();
  IdleUntil(end);

  end = Enter(kClosing);
  called = NowNs();
  mUi.CloseEditor();
  mRecord.SetCloseNs(NowNs() - called);
  mEditorOpen = false;
  IdleUntil(end);

  IdleUntil(Enter(kClosed));
  return true;
}

}  // namespace zelk
