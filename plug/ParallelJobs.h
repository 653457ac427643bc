#pragma once

#include <functional>

namespace zelk::platform {

// Runs job(0) .. job(count - 1), each on a thread of its own, job 0 on the calling thread; a job
// whose thread cannot start runs on the calling thread too. Returns when all have finished.
// For one-time work at construction, never on the audio thread.
void RunParallelJobs(int count, const std::function<void(int)>& job);

}  // namespace zelk::platform
