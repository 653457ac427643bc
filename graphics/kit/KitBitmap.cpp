/*
 * Defines the virtual destructor, so deleting through a KitBitmap pointer destroys the derived
 * bitmap.
 */
#include "graphics/kit/KitBitmap.h"

KitBitmap::~KitBitmap() = default;
