/*
 * Drives a plug-in through a schedule block by block and measures what it puts out. Render picks
 * the sample type and Run does the work: it gathers a block's events, publishes the time, sends
 * the events and processes, then cuts the latency at the start and the quiet at the end before the
 * meters and the sink get the audio. The time is set before the events and the audio call, since
 * the plug-in may ask for it during either. Frame counts include the latency until the final
 * statistics take it off.
 */
#include "tools/render/host/BlockLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "tools/render/host/HostError.h"
#include "tools/render/host/LevelMeter.h"
#include "tools/render/host/LoudnessMeter.h"
#include "tools/render/host/VstEventList.h"

namespace zelk::render {

namespace {

void Process(AEffect* effect, float** in, float** out, int32_t frames, int32_t outputs) {
  if (effect->processReplacing != nullptr && (effect->flags & effFlagsCanReplacing) != 0) {
    effect->processReplacing(effect, in, out, frames);
    return;
  }
  // Only the accumulating callback: it adds to what the buffers hold.
  for (int32_t c = 0; c < outputs; ++c) std::fill(out[c], out[c] + frames, 0.0f);
  effect->process(effect, in, out, frames);
}

// No check for a null callback here: SetDoublePrecision has made it before Run can use double. The
// unnamed count only keeps both overloads callable in the same way from Run.
void Process(AEffect* effect, double** in, double** out, int32_t frames, int32_t) {
  effect->processDoubleReplacing(effect, in, out, frames);
}

}  // namespace

BlockLoop::BlockLoop(VstPlugin& plugin, HostCallback& host, const TempoMap& tempo)
    : mPlugin(plugin), mHost(host), mTempo(tempo) {}

// Throws before mDouble changes, so a refused request leaves the earlier setting in force.
void BlockLoop::SetDoublePrecision(bool on) {
  if (on && (!mPlugin.HasFlag(effFlagsCanDoubleReplacing) ||
             mPlugin.Effect()->processDoubleReplacing == nullptr)) {
    throw HostError("plug-in '" + mPlugin.Path() + "' cannot process in double precision");
  }
  mDouble = on;
}

RenderStats BlockLoop::Render(const EventSchedule& schedule, AudioSink& sink) {
  return mDouble ? Run<double>(schedule, sink) : Run<float>(schedule, sink);
}

// The position is that of the block's first frame: frame 96000 at 48000 Hz looks up the tempo map
// at 2 seconds.
void BlockLoop::PublishTime(int64_t frame, bool first) {
  const double rate = mPlugin.SampleRate();
  const TempoMap::Position position = mTempo.At(static_cast<double>(frame) / rate);
  VstTimeInfo time{};
  time.samplePos = static_cast<double>(frame);
  time.sampleRate = rate;
  time.ppqPos = position.ppq;
  time.tempo = position.bpm;
  time.barStartPos = position.barStartPpq;
  time.timeSigNumerator = position.numerator;
  time.timeSigDenominator = position.denominator;
  time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
               kVstTimeSigValid | (first ? kVstTransportChanged : 0);
  mHost.SetTime(time);
}

template <typename Sample>
RenderStats BlockLoop::Run(const EventSchedule& schedule, AudioSink& sink) {
  const int32_t outputs = mPlugin.NumOutputs();
  const int32_t inputs = mPlugin.NumInputs();
  const int32_t block = mPlugin.BlockSize();
  const double rate = mPlugin.SampleRate();
  std::vector<std::vector<Sample>> out(outputs, std::vector<Sample>(block));
  std::vector<std::vector<Sample>> in(inputs, std::vector<Sample>(block));
  std::vector<Sample*> outPointers;
  std::vector<Sample*> inPointers;
  for (auto& channel : out) outPointers.push_back(channel.data());
  for (auto& channel : in) inPointers.push_back(channel.data());
  std::vector<float> interleaved(static_cast<std::size_t>(block) * outputs);

  const std::vector<EventSchedule::Event>& events = schedule.Events();
  const int64_t quietNeeded = std::llround(kQuietSeconds * rate);
  int64_t quietRun = 0;
  std::size_t next = 0;
  VstEventList list;
  LevelMeter meter;
  LoudnessMeter loudness(outputs, rate);
  RenderStats stats;
  stats.sampleRate = rate;
  stats.channels = outputs;

  const auto started = std::chrono::steady_clock::now();
  mPlugin.Resume();
  // Frames count the plug-in's input time; what it puts out lags by its latency.
  const int64_t latency = std::clamp<int64_t>(mPlugin.Effect()->initialDelay, 0,
                                              std::llround(kLongestLatencySeconds * rate));
  int64_t skip = latency;
  const int64_t musicEnd = schedule.EndFrame() + latency;
  // At 48000 Hz, music ending at frame 96000 with a latency of 480 and a 10 second tail gives a
  // musicEnd of 96480 and a limit of 576480.
  const int64_t limit = musicEnd + std::llround(std::max(mTailSeconds, 0.0) * rate);
  int64_t frame = 0;
  bool ended = false;
  while (!ended && frame < limit) {
    const auto frames = static_cast<int32_t>(std::min<int64_t>(block, limit - frame));
    list.Clear();
    // next carries on from block to block, which relies on the events being in time order. With
    // blocks of 512, an event at frame 1000 goes into the second block at offset 488.
    for (; next < events.size() && events[next].frame < frame + frames; ++next) {
      const EventSchedule::Event& event = events[next];
      list.AddMidi(static_cast<int32_t>(event.frame - frame), event.bytes, event.size);
    }
    PublishTime(frame, frame == 0);
    // The list is not cleared until the next block, so the events stay valid through the process
    // call that plays them.
    if (!list.Empty()) mPlugin.Dispatch(effProcessEvents, 0, 0, list.Events());
    // Some plug-ins process in place; inputs are silence every time.
    for (auto& channel : in) std::fill(channel.begin(), channel.end(), Sample(0));
    Process(mPlugin.Effect(), inPointers.data(), outPointers.data(), frames, outputs);

    // Once the music is over, find where the output has been quiet long enough.
    int32_t keep = frames;
    // Starts at the music's end, or at 0 when that lies in an earlier block; while the music lasts
    // the loop does not run. quietRun carries over between blocks, and one louder frame sets it
    // back to 0. At 48000 Hz the render ends with the 24000th quiet frame in a row, which is still
    // kept.
    for (int64_t i = std::max<int64_t>(musicEnd - frame, 0); i < frames; ++i) {
      double loudest = 0;
      for (int32_t c = 0; c < outputs; ++c) {
        loudest = std::max(loudest, std::fabs(static_cast<double>(out[c][i])));
      }
      quietRun = loudest < kQuietLevel ? quietRun + 1 : 0;
      if (quietRun >= quietNeeded) {
        keep = static_cast<int32_t>(i + 1);
        ended = true;
        break;
      }
    }
    // A latency longer than a block is spread over several: with 700 frames and blocks of 512, the
    // first block is dropped whole and the second loses 188.
    const auto first = static_cast<int32_t>(std::min<int64_t>(skip, keep));
    skip -= first;
    for (int32_t i = first; i < keep; ++i) {
      for (int32_t c = 0; c < outputs; ++c) {
        const Sample sample = out[c][i];
        meter.Add(sample);
        interleaved[static_cast<std::size_t>(i - first) * outputs + c] = static_cast<float>(sample);
      }
    }
    loudness.Add(interleaved.data(), keep - first);
    sink.Write(interleaved.data(), keep - first);
    frame += keep;
    // Both counts include the latency, so they can be compared. A stop still goes through Suspend
    // and the statistics below, which then cover the audio written so far.
    if (mProgress && !mProgress(frame, musicEnd)) {
      stats.interrupted = true;
      break;
    }
  }
  mPlugin.Suspend();
  VstTimeInfo stopped = mHost.Time();
  stopped.flags = (stopped.flags & ~kVstTransportPlaying) | kVstTransportChanged;
  mHost.SetTime(stopped);
  stats.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // latency - skip is what was really left out. Stopped after one block of 512 with a latency of
  // 700, skip is 188 and the result is 0 frames.
  stats.frames = frame - (latency - skip);
  stats.peak = meter.Peak();
  stats.rms = meter.Rms();
  stats.loudnessLufs = loudness.IntegratedLufs();
  stats.loudnessRangeLu = loudness.RangeLu();
  stats.truePeak = loudness.TruePeak();
  return stats;
}

}  // namespace zelk::render
