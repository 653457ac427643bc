/*
 * Defines the bitmap base's virtual destructor, through which derived bitmaps are destroyed.
 */
#include "graphics/kit/KitBitmap.h"

namespace zelk::graphics {

KitBitmap::~KitBitmap() = default;

}  // namespace zelk::graphics
