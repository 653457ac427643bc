/*
 * Anchors the abstract surface bitmap's virtual destructor in one source file.
 */
#include "graphics/kit/KitSurfaceBitmap.h"

namespace zelk::graphics {

KitSurfaceBitmap::~KitSurfaceBitmap() = default;

}  // namespace zelk::graphics
