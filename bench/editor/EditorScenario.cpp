#include "bench/editor/EditorScenario.h"

#include "bench/editor/BenchPlan.h"
#include "bench/editor/MonotonicClock.h"

using namespace BenchPlan;
using MonotonicClock::NowNs;

EditorScenario::EditorScenario(HostUi& ui, PhaseRecord& record, std::atomic<int>& phase)
    : ui_(ui), record_(record), phase_(phase) {}

int64_t EditorScenario::Enter(int phase) {
  // Phases follow each other on the plan's clock, whatever a call in one of them took.
  phaseStart_ = phase == kWarmUp ? NowNs() : phaseStart_ + int64_t{kPhaseMs[phase - 1]} * 1000000;
  phase_.store(phase, std::memory_order_relaxed);
  return phaseStart_ + int64_t{kPhaseMs[phase]} * 1000000;
}

void EditorScenario::IdleUntil(int64_t until) {
  for (;;) {
    const int64_t now = NowNs();
    if (now >= until) return;
    if (editorOpen_ && now >= nextIdle_) {
      ui_.IdleEditor();
      record_.AddIdle(phase_.load(std::memory_order_relaxed), NowNs() - now);
      nextIdle_ += kIdleIntervalNs;
      if (nextIdle_ <= now) nextIdle_ = now + kIdleIntervalNs;
      continue;
    }
    ui_.WaitUntil(editorOpen_ && nextIdle_ < until ? nextIdle_ : until);
  }
}

bool EditorScenario::Run() {
  IdleUntil(Enter(kWarmUp));

  int64_t end = Enter(kOpening);
  if (!ui_.SizeWindow()) return false;
  int64_t called = NowNs();
  editorOpen_ = ui_.OpenEditor();
  record_.SetOpenNs(NowNs() - called);
  if (!editorOpen_) return false;
  nextIdle_ = NowNs() + kIdleIntervalNs;
  IdleUntil(end);

  IdleUntil(Enter(kIdle));

  end = Enter(kDragging);
  ui_.MovePointer(kKnobX, kKnobY);
  const int64_t pressed = phaseStart_ + kPressAfterNs;
  IdleUntil(pressed);
  ui_.PressButton();
  for (int i = 1; i <= kDragMoves; ++i) {
    IdleUntil(pressed + i * kDragMoveNs);
    ui_.MovePointer(kKnobX, DragY(i));
  }
  IdleUntil(pressed + (kDragMoves + 1) * kDragMoveNs);
  ui_.ReleaseButton();
  IdleUntil(end);

  end = Enter(kClosing);
  called = NowNs();
  ui_.CloseEditor();
  record_.SetCloseNs(NowNs() - called);
  editorOpen_ = false;
  IdleUntil(end);

  IdleUntil(Enter(kClosed));
  return true;
}
