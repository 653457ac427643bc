#pragma once

#include <string>
#include <vector>

namespace skin {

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
class SkinCatalogue {
public:
  static const std::vector<SkinImage>& Images();

  // resources/ResourceList.h: the id -> file table the Linux embedding and the tests read.
  static std::string ResourceListHeader();
  // resources/Zelk.rc: the Windows resource script with the same ids and files.
  static std::string ResourceScript();
};

}  // namespace skin
