#pragma once

#include <cstdint>

namespace zelk::graphics {

// How a drawing operation combines with the surface. Operations take a pointer; null means
// alpha blending at full weight. Mode values other than the four below act as BlendAlpha.
struct IBlend {
  enum Mode : int32_t { BlendAlpha = 0, BlendReplace = 1, BlendAdditive = 2, BlendDodge = 3 };

  int32_t mode = BlendAlpha;
  float weight = 1.0f;
};

}  // namespace zelk::graphics
