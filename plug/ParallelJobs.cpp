/*
 * Fans work out over Win32 threads on Windows and std::thread elsewhere: indices from 1 up are
 * started first, index 0 then runs on the caller, and the waits come last.
 */
#include "plug/ParallelJobs.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <system_error>
#include <thread>
#endif

namespace zelk::platform {

#ifdef _WIN32

namespace {

struct Job {
  const std::function<void(int)>* job;
  int index;
};

DWORD WINAPI RunJob(LPVOID parameter) {
  const Job* j = static_cast<const Job*>(parameter);
  (*j->job)(j->index);
  return 0;
}

}  // namespace

void RunParallelJobs(int count, const std::function<void(int)>& job) {
  std::vector<Job> jobs;
  // Each thread holds a pointer into this vector, so it must not move while they run; reserving
  // count slots for at most count - 1 entries rules out a reallocation.
  jobs.reserve(count);
  std::vector<HANDLE> threads;
  for (int i = 1; i < count; ++i) {
    jobs.push_back(Job{&job, i});
    HANDLE thread = CreateThread(nullptr, 0, RunJob, &jobs.back(), 0, nullptr);
    if (thread)
      threads.push_back(thread);
    else
      job(i);
  }
  job(0);
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
}

#else

void RunParallelJobs(int count, const std::function<void(int)>& job) {
  std::vector<std::thread> threads;
  for (int i = 1; i < count; ++i) {
    try {
      threads.emplace_back(job, i);
    } catch (const std::system_error&) {
      job(i);
    }
  }
  job(0);
  for (std::thread& thread : threads) thread.join();
}

#endif

}  // namespace zelk::platform
