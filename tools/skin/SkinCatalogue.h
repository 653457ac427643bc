#pragma once

#include <string>
#include <vector>

namespace zelk::skin {

// One image of the skin as the editor loads it: resource id, file under resources/, frame count
// and the size of the whole picture.
struct SkinImage {
  int id;
  std::string file;
  int frames;
  int width;
  int height;
};

// Every image of the skin in resource-id order, and the two resource lists written from it.
// Each image is drawn at full size and, for the 150 % and 200 % views, natively at twice that
// size, under the id kDoubleIdOffset higher in the folder img/2x/.
class SkinCatalogue {
public:
  static constexpr int kDoubleIdOffset = 1000;

  // The full-size images (their size is the one of the editor's full-size views).
  static const std::vector<SkinImage>& Images();
  // The full-size images and their doubles, in resource-id order.
  static const std::vector<SkinImage>& AllImages();
  // The double of a full-size image: its id, file and twice its size.
  static SkinImage Double(const SkinImage& image);

  // resources/ResourceList.h: the id -> file table the Linux embedding and the tests read.
  static std::string ResourceListHeader();
  // resources/Zelk.rc: the Windows resource script with the same ids and files.
  static std::string ResourceScript();
};

}  // namespace zelk::skin
