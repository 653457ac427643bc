#pragma once

#include <atomic>
#include <cstdint>

#include "bench/editor/HostUi.h"
#include "bench/editor/PhaseRecord.h"

namespace zelk {

// One run on the host's UI thread: a warm-up with the editor closed, then the editor opened,
// left idle, a knob dragged, the editor closed and the plug-in left running, each step in its
// phase (BenchPlan). While the editor is open effEditIdle is called at about 30 Hz and timed.
// The phase in force is published for the audio thread.
class EditorScenario {
public:
  EditorScenario(HostUi& ui, PhaseRecord& record, std::atomic<int>& phase);

  // False when the editor did not open (the run then ends there).
  bool Run();

private:
  // Publishes the phase; returns when it ends.
  int64_t Enter(int phase);
  // Serves the window system until `until`, with the idle calls due on the way.
  void IdleUntil(int64_t until);

  HostUi& mUi;
  PhaseRecord& mRecord;
  std::atomic<int>& mPhase;
  int64_t mPhaseStart = 0;
  bool mEditorOpen = false;
  int64_t mNextIdle = 0;
};

}  // namespace zelk
