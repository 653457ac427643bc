#pragma once

namespace zelk::engine {

// What the engine asks of its adapter about parameters: a controller moved one (the adapter
// records it where the host and the editor read it), or a program change loads a program.
class ParamSink {
public:
  virtual ~ParamSink() = default;

  // normalized 0..1; showInEditor moves the parameter's control too. Returns the plain value
  // the parameter now holds, which the engine keeps.
  virtual double ParamMovedByEngine(int paramIndex, double normalized, bool showInEditor) = 0;
  virtual void LoadProgram(int program) = 0;
};

}  // namespace zelk::engine
