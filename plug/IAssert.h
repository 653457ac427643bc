#pragma once

#include <cstdio>
#include <cstdlib>

// Stops on a programming error (a malformed constant, a missing resource), naming the
// expression and the source file. Unlike assert() it stays active in release builds.
#define IASSERT(expr)                                                                              \
  do {                                                                                             \
    if (!(expr)) {                                                                                 \
      std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", #expr, __FILE__, __LINE__); \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)
