/*
 * Looks up a linked-in resource by binary search, so the table must be sorted by ascending id; an
 * unknown id gives null.
 */
#include "resources/EmbeddedResources.h"

#include "resources/EmbeddedResourceTable.h"

#include <algorithm>

const EmbeddedResource* FindEmbeddedResource(int id) {
  std::size_t count = 0;
  const EmbeddedResource* table = EmbeddedResourceTable(count);
  const EmbeddedResource* end = table + count;
  const EmbeddedResource* it = std::lower_bound(
      table, end, id, [](const EmbeddedResource& r, int key) { return r.id < key; });
  return it != end && it->id == id ? it : nullptr;
}
