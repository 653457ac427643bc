#pragma once

#include <cstddef>

// One skin image linked into the library: its resource id and its PNG bytes.
struct EmbeddedResource {
  int id;
  const unsigned char* data;
  std::size_t size;
};

// The resource with this id, or null when there is none.
const EmbeddedResource* FindEmbeddedResource(int id);
