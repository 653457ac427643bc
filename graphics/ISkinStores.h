#pragma once

#include <cstdint>

#include "graphics/ILiveBitmapSet.h"
#include "graphics/ISkinCache.h"

namespace zelk::graphics {

// The process-wide stores through which every editor loads, scales and crops skin bitmaps.
// Created on first use; shared by every editor of every plug-in instance.
struct ISkinStores {
  struct LoadKey {
    int32_t resourceId;
    KitBitmap* source;  // always null: a loaded image has no source bitmap
    bool operator==(const LoadKey&) const = default;
  };
  struct ScaleKey {
    KitBitmap* source;
    int32_t width;
    int32_t height;
    bool operator==(const ScaleKey&) const = default;
  };
  struct CropKey {
    KitBitmap* source;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool operator==(const CropKey&) const = default;
  };

  static ISkinStores& Get();

  ILiveBitmapSet live;
  ISkinCache<LoadKey> loaded;
  ISkinCache<ScaleKey> scaled;
  ISkinCache<CropKey> cropped;
};

}  // namespace zelk::graphics
