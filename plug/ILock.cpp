#include "plug/ILock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace zelk::platform {

#ifdef _WIN32
static_assert(sizeof(CRITICAL_SECTION) <= 64, "critical section fits the lock storage");

ILock::ILock() { InitializeCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(mStorage)); }
ILock::~ILock() { DeleteCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(mStorage)); }
void ILock::Lock() { EnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(mStorage)); }
bool ILock::TryLock() {
  return TryEnterCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(mStorage)) != 0;
}
void ILock::Unlock() { LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(mStorage)); }

#else
static_assert(sizeof(pthread_mutex_t) <= 64, "mutex fits the lock storage");

static pthread_mutex_t* AsMutex(unsigned char* storage) {
  return reinterpret_cast<pthread_mutex_t*>(storage);
}

ILock::ILock() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  // A real-time audio thread that waits for an ordinary thread holding the lock lends it its
  // priority, so the holder is not preempted by everything else the machine runs. Where the
  // system refuses, the lock works as a plain recursive mutex.
  pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT);
  pthread_mutex_init(AsMutex(mStorage), &attr);
  pthread_mutexattr_destroy(&attr);
}
ILock::~ILock() { pthread_mutex_destroy(AsMutex(mStorage)); }
void ILock::Lock() { pthread_mutex_lock(AsMutex(mStorage)); }
bool ILock::TryLock() { return pthread_mutex_trylock(AsMutex(mStorage)) == 0; }
void ILock::Unlock() { pthread_mutex_unlock(AsMutex(mStorage)); }
#endif

}  // namespace zelk::platform
