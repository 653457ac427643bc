/*
 * Plays a phrase through chosen programs, each render on a plug-in instance made for it. The
 * constructor prepares the tempo map and event schedule once; renders only read them, so several
 * can run side by side, each with its own host, plug-in and loop. RenderEach deals programs out
 * through a shared counter, and one stop flag carries both a refusal to go on and a failure to all
 * workers.
 */
#include "tools/render/analysis/BankRenderer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "tools/render/host/HostError.h"

namespace zelk::render {

namespace {
// The phrase is short; this only keeps EventSchedule's guard satisfied.
constexpr double kLongestPhraseSeconds = 600;
}  // namespace

// Members are initialised in the order the header declares them: mSchedule reads mTempo, mFirst
// needs mHost, and mNames asks mFirst. Reordering the declarations would break this.
BankRenderer::BankRenderer(const std::string& pluginPath, double sampleRate, int32_t blockSize,
                           const BankPhrase& phrase, double tailSeconds)
    : mPath(pluginPath),
      mSampleRate(sampleRate),
      mBlockSize(blockSize),
      mPhrase(phrase),
      mTempo(phrase.sequence, 120),
      mSchedule(phrase.sequence, mTempo, sampleRate, kLongestPhraseSeconds),
      mTailSeconds(tailSeconds),
      mFirst(pluginPath, mHost, sampleRate, blockSize),
      mNames(mFirst.ProgramNames()) {}

SoundBuffer BankRenderer::Render(int32_t program, bool& interrupted,
                                 const BlockLoop::Progress& progress) const {
  if (program < 0 || program >= static_cast<int32_t>(mNames.size())) {
    throw HostError("program " + std::to_string(program) + " is out of range");
  }
  HostCallback host;
  VstPlugin plugin(mPath, host, mSampleRate, mBlockSize);
  plugin.SetProgram(program);
  BlockLoop loop(plugin, host, mTempo);
  loop.SetTail(mTailSeconds);
  loop.SetProgress(progress);
  SoundBuffer sound(mSampleRate, plugin.NumOutputs());
  interrupted = loop.Render(mSchedule, sound).interrupted;
  return sound;
}

bool BankRenderer::RenderEach(
    const std::vector<int32_t>& programs, int threads,
    const std::function<void(int32_t program, const SoundBuffer& sound)>& work,
    const std::function<bool()>& keepGoing) const {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto progress = [&](int64_t, int64_t) {
    // Runs on whichever thread is rendering, so keepGoing must bear calls from several at once.
    // After one refusal the other renders stop at their next progress call.
    if (!stop && !keepGoing()) stop = true;
    return !stop;
  };
  const auto worker = [&] {
    try {
      for (std::size_t i = next++; i < programs.size() && !stop; i = next++) {
        bool interrupted = false;
        const SoundBuffer sound = Render(programs[i], interrupted, progress);
        // A render cut short never reaches work.
        if (interrupted) break;
        work(programs[i], sound);
      }
    } catch (...) {
      // An exception leaving a thread's function would end the process, so the first is kept here
      // and rethrown after the joins.
      const std::lock_guard<std::mutex> guard(failureLock);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };
  const auto count = static_cast<std::size_t>(std::max(1, threads));
  std::vector<std::thread> pool;
  // The calling thread works too, so the pool is one smaller: 4 threads for 3 programs start two
  // here.
  for (std::size_t t = 1; t < std::min(count, programs.size()); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
  return !stop;
}

}  // namespace zelk::render
