#pragma once

#include <atomic>
#include <cstdint>

#include "bench/editor/HostUi.h"
#include "bench/editor/PhaseRecord.h"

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

  HostUi& ui_;
  PhaseRecord& record_;
  std::atomic<int>& phase_;
  int64_t phaseStart_ = 0;
  bool editorOpen_ = false;
  int64_t nextIdle_ = 0;
};
