#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "synth/engine/core/EditorHooks.h"
#include "synth/engine/core/EngineState.h"
#include "synth/engine/core/EventQueue.h"
#include "synth/engine/core/MidiSink.h"
#include "synth/engine/core/ParamSink.h"
#include "synth/engine/core/Transport.h"
#include "synth/engine/voice/VoiceAllocator.h"
#include "synth/engine/voice/VoiceRenderer.h"

namespace zelk::engine {

// One block of audio: splits it at queued events, smoother steps and tempo-sync points,
// renders the voices between them, then runs the effect, the limiter and the right channel.
// Host blocks longer than the block size arrive in slices; the host's transport is read and
// the event queue ordered once per host block, and each slice takes the events that fall in it.
class BlockRenderer {
public:
  BlockRenderer(EditorHooks& hooks, ParamSink& params, MidiSink& midi, EngineState& state,
                VoiceAllocator& allocator, EventQueue& events, EventQueue& guiMidiOut);

  void ProcessBlock(double** outputs, int frames, const Transport& transport);
  // Transport stopped, meter counting from the start; the refresh period follows the rate and
  // block size.
  void Reset();

  bool TransportRunning() const { return mTransportRunning; }
  int MeterPeriod() const { return mMeterPeriod; }
  const VoiceRenderer& Voices() const { return mVoices; }
  // See VoiceRenderer::UseLoop.
  void UseVoiceLoop(std::unique_ptr<VoiceLoop> loop) { mVoices.UseLoop(std::move(loop)); }

private:
  void ReadHostTime(const Transport& transport, int hostFrames);
  int NextEventTime(int sliceStart, int frames) const;
  void HandleRecord(const platform::IMidiEvent& event);
  void StepSmoothers();
  void RetriggerHeldVoices();
  void RunOutputChain(double* left, double* right, int frames);
  void FeedIndicators();

  EditorHooks& mHooks;
  ParamSink& mParamSink;
  MidiSink& mMidi;
  EngineState& mState;
  VoiceAllocator& mAllocator;
  EventQueue& mEvents;
  EventQueue& mGuiMidiOut;
  VoiceRenderer mVoices;
  int mEventCursor = 0;
  int64_t mLastPosition = 0;
  bool mTransportRunning = false;
  int mMeterPeriod = 1;
  int mMeterCounter = 0;
};

}  // namespace zelk::engine
