#pragma once

#include <cstdint>
#include <functional>

#include "tools/render/host/AudioSink.h"
#include "tools/render/host/EventSchedule.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/RenderStats.h"
#include "tools/render/host/TempoMap.h"
#include "tools/render/host/VstPlugin.h"

namespace zelk::render {

// The host's block loop: switches the plug-in on, hands it each block's MIDI with
// sample-accurate offsets, publishes the transport position, runs the process callback and
// passes the audio on. After the music ends it goes on until the output has stayed below
// -90 dBFS for half a second, or until the tail limit. The plug-in's latency (its initialDelay
// once switched on) is compensated: that many frames are rendered ahead and left out.
class BlockLoop {
public:
  static constexpr double kQuietLevel = 3.1622776601683795e-5;  // -90 dBFS
  static constexpr double kQuietSeconds = 0.5;
  // A latency beyond this is taken as a plug-in's mistake and not compensated past it.
  static constexpr double kLongestLatencySeconds = 1.0;

  // Called after every block with the frames rendered so far and the frame where the music
  // ends; returning false stops the render early.
  using Progress = std::function<bool(int64_t frames, int64_t musicFrames)>;

  BlockLoop(VstPlugin& plugin, HostCallback& host, const TempoMap& tempo);

  void SetTail(double maxSeconds) { mTailSeconds = maxSeconds; }
  // processDoubleReplacing instead of processReplacing; throws HostError when the plug-in
  // does not offer it.
  void SetDoublePrecision(bool on);
  void SetProgress(Progress progress) { mProgress = std::move(progress); }

  RenderStats Render(const EventSchedule& schedule, AudioSink& sink);

private:
  template <typename Sample>
  RenderStats Run(const EventSchedule& schedule, AudioSink& sink);
  void PublishTime(int64_t frame, bool first);

  VstPlugin& mPlugin;
  HostCallback& mHost;
  const TempoMap& mTempo;
  double mTailSeconds = 10;
  bool mDouble = false;
  Progress mProgress;
};

}  // namespace zelk::render
