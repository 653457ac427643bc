#pragma once

#include <cstdint>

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

  // The voices render through `loop` (the engine's voice lanes) between the split points.
  template <class Loop>
  void ProcessBlock(Loop& loop, double** outputs, int frames, const Transport& transport) {
    BeginBlock(frames, transport);
    for (int pos = 0; pos < frames;) {
      const int next = SpanEnd(pos, frames);
      mVoices.ProcessBlock(loop, outputs[0] + pos, next - pos);
      pos = next;
    }
    EndBlock(outputs, frames);
  }
  // Transport stopped, meter counting from the start; the refresh period follows the rate and
  // block size.
  void Reset();

  bool TransportRunning() const { return mTransportRunning; }
  int MeterPeriod() const { return mMeterPeriod; }

private:
  // The host's time and the events at the first slice of a host block, and the first split
  // points.
  void BeginBlock(int frames, const Transport& transport);
  // Applies what falls at pos (a smoother step, events, a tempo-sync point); the next split.
  int SpanEnd(int pos, int frames);
  // The effect, the limiter and the right channel; the lights; at the host block's last slice
  // the editor's notes go out.
  void EndBlock(double** outputs, int frames);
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
  int mSliceStart = 0;
  int mHostFrames = 0;
  int mNextStep = 0;  // the block's next split points: smoother step, event, tempo-sync point
  int mNextEvent = 0;
  int mNextSync = 0;
  int64_t mLastPosition = 0;
  bool mTransportRunning = false;
  int mMeterPeriod = 1;
  int mMeterCounter = 0;
};

}  // namespace zelk::engine
