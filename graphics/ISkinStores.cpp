/*
 * Provides the one shared set of stores, constructed by the first Get even when threads race.
 */
#include "graphics/ISkinStores.h"

namespace zelk::graphics {

ISkinStores& ISkinStores::Get() {
  static ISkinStores stores;
  return stores;
}

}  // namespace zelk::graphics
