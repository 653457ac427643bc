#pragma once

namespace zelk::editor {

struct SkinImages;

// Where each keyboard key sits: at full size exactly where its picture lies on the panel, at
// 75 % the areas cut from the resampled key canvas (not all 0.75 times the full-size ones).
void InitKeyRects(SkinImages& skin);

}  // namespace zelk::editor
