/*
 * Holds the one shared instance; C++ runs its first-call initialisation once, even with several
 * threads.
 */
#include "graphics/ISkinStores.h"

ISkinStores& ISkinStores::Get() {
  static ISkinStores stores;
  return stores;
}
