#pragma once

namespace zelk::platform {

// Re-entrant mutual-exclusion lock: a critical section on Windows, a recursive POSIX mutex with
// priority inheritance elsewhere. The platform object lives behind an opaque buffer so that no
// platform header leaks into the rest of the code.
class ILock {
public:
  ILock();
  ~ILock();
  ILock(const ILock&) = delete;
  ILock& operator=(const ILock&) = delete;

  void Lock();
  // Takes the lock only if no other thread holds it; true when taken.
  bool TryLock();
  void Unlock();

private:
  alignas(16) unsigned char mStorage[64];
};

// Holds an ILock for the lifetime of a scope.
class ILockGuard {
public:
  explicit ILockGuard(ILock& lock) : mLock(lock) { mLock.Lock(); }
  ~ILockGuard() { mLock.Unlock(); }
  ILockGuard(const ILockGuard&) = delete;
  ILockGuard& operator=(const ILockGuard&) = delete;

private:
  ILock& mLock;
};

}  // namespace zelk::platform
