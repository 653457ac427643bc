#include "editor/PreparedSkinBlock.h"

namespace zelk::editor {

PreparedSkinWords PreparedSkinBlock() { return {nullptr, 0}; }

}  // namespace zelk::editor
