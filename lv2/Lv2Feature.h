#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

namespace zelk::lv2 {

// The data of the host's feature with this URI, or null when the host gives none.
inline const void* FeatureData(const LV2_Feature* const* features, const char* uri) {
  for (int i = 0; features && features[i]; ++i) {
    if (std::strcmp(features[i]->URI, uri) == 0) return features[i]->data;
  }
  return nullptr;
}

}  // namespace zelk::lv2
