/*
 * Gives the abstract surface bitmap's destructor its single out-of-line definition.
 */
#include "graphics/kit/KitSurfaceBitmap.h"

KitSurfaceBitmap::~KitSurfaceBitmap() = default;
