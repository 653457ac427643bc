// zelk-prepare-skin OUT: prepares the skin from the linked-in resources with the editor's own
// preparation (the 75 % copies, the cut panels, the composed keys) and writes it packed
// (PreparedSkin) to OUT, which the build links into the library.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/PrepareSkinImages.h"
#include "editor/PreparedSkin.h"
#include "editor/SkinImages.h"
#include "tools/common/WriteBuildFile.h"
#include "tools/prepare-skin/ResourceSkinWorkshop.h"

using zelk::editor::PrepareSkinImages;
using zelk::editor::SkinImages;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelk-prepare-skin OUT\n");
    return 2;
  }
  zelk::editor::ResourceSkinWorkshop workshop;
  SkinImages skin;
  PrepareSkinImages(workshop, skin);
  std::string failure = workshop.Failure();
  for (int s = 0; s < SkinImages::kSlotCount && failure.empty(); ++s) {
    if (!skin.Slot(s).bitmap) failure = "skin slot " + std::to_string(s) + " has no picture";
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "zelk-prepare-skin: %s\n", failure.c_str());
    return 2;
  }
  const std::vector<uint32_t> words = zelk::editor::PreparedSkin::Pack(skin);
  if (!zelk::tools::WriteBuildFile(argv[1], words.data(), words.size() * sizeof(uint32_t))) {
    std::fprintf(stderr, "zelk-prepare-skin: cannot write %s\n", argv[1]);
    return 2;
  }
  return 0;
}
