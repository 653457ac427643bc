#pragma once

#include <span>

#include "synth/engine/core/EngineState.h"

namespace zelk::engine {

// How a MIDI controller reaches the engine.
enum class ControllerKind : int {
  kDirect,    // sets its parameter and applies it at once
  kSmoothed,  // at its time in the block: sets its parameter and moves a smoother's target
  kWheel,     // the modulation wheel: at its time, sets its parameter and jumps the smoother
  kSpecial,   // the engine's own handling: pedal, effect level, all notes off
};

// One controller's route. A smoothed controller's target is targetScale * x + targetOffset for
// x = value / 127, which is not always the parameter's own mapping (the cutoff's is cubed).
struct ControllerRoute {
  int controller;
  int param;  // -1 for none
  ControllerKind kind;
  double targetScale = 1.0;
  double targetOffset = 0.0;
  ParamSmoother& (*smoother)(EngineState&) = nullptr;
};

// Every controller the engine answers, by number.
class ControllerMap {
public:
  // The route of a controller, or nullptr (none, or a number beyond 127).
  static const ControllerRoute* Route(int controller);
  // The parameter a direct controller sets, or -1.
  static int ParamFor(int controller);
  static std::span<const ControllerRoute> Routes();
};

}  // namespace zelk::engine
