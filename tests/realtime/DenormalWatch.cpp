/*
 * Reads and clears the denormal bit of the SSE control and status register, which each thread has
 * for itself; without SSE, stubs report nothing.
 */
#include "tests/realtime/DenormalWatch.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace zelk {

#if defined(__SSE__)
bool DenormalWatch::Supported() { return true; }
void DenormalWatch::Clear() { _mm_setcsr(_mm_getcsr() & ~_MM_EXCEPT_DENORM); }
bool DenormalWatch::Seen() { return (_mm_getcsr() & _MM_EXCEPT_DENORM) != 0; }
#else
bool DenormalWatch::Supported() { return false; }
void DenormalWatch::Clear() {}
bool DenormalWatch::Seen() { return false; }
#endif

}  // namespace zelk
