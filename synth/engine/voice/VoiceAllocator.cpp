/*
 * Turns key, pedal and mode events into voice starts, releases and kills. Note-on picks slots by
 * voice mode and passes them to StartVoice, which glides a busy voice when portamento is on and
 * otherwise triggers the envelopes. Note-off releases the key's voices or, outside the poly modes,
 * moves them to another held key. Key stamps grow with each note-on and are zero once neither
 * finger nor pedal holds the key, so one number gives both held state and order.
 */
#include "synth/engine/voice/VoiceAllocator.h"

#include <algorithm>
#include <cmath>

#include "synth/engine/modulation/EnvelopeCurve.h"
#include "synth/engine/voice/Portamento.h"

using zelk::platform::IMidiEvent;

namespace zelk::engine {

namespace {

// Notes run an octave below usual MIDI tuning: 81 gives 440 Hz and 69 gives 220 Hz.
double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 81.0) / 12.0); }

}  // namespace

VoiceAllocator::VoiceAllocator(EditorHooks& hooks, MidiSink& midi, EngineState& state)
    : mLights(hooks), mMidi(midi), mState(state) {}

void VoiceAllocator::StartVoice(int index, int key, int velocity, double detune, bool keepLevels) {
  EngineState& s = mState;
  Voice& voice = s.voices.Edit(index);
  voice.age = ++mStartCounter;

  // The sensitivities scale the shortfall from full velocity. Velocity 64 with velocityToAmp 0.5
  // gives 127 - 63 * 0.5 = 95.5, truncated to 95; at sensitivity 0 it stays 127.
  const double missing = 1.0 - velocity / 127.0;
  const int scaled = static_cast<int>((1.0 - missing * s.velocityToAmp) * 127.0);
  const double filterPeak = 1.0 - missing * s.velocityToFilter;

  // A releasing voice is not busy, so it takes the other branch and its envelopes are triggered
  // again.
  if (s.glide != 0 && voice.IsBusy()) {
    // Legato: glide from wherever the pitches are; the envelopes keep running.
    const Portamento::Pair base{voice.oscillator1.BaseIncrement(),
                                voice.oscillator2.BaseIncrement()};
    // The glide must be worked out before Repitch below, while the oscillators still hold the old
    // note's increments.
    const Portamento::Pair target{NoteFrequency(key + s.tune1) / s.sampleRate,
                                  NoteFrequency(key + s.tune2) / s.sampleRate};
    const Portamento::Pair running{voice.oscillator1.GlideOffset(),
                                   voice.oscillator2.GlideOffset()};
    const Portamento::Pair offsets = Portamento::Start(
        EnvelopeCurve::Shared().Falling(), voice.glideCountdown, s.glide, base, target, running);
    voice.oscillator1.SetGlideOffset(offsets.osc1);
    voice.oscillator2.SetGlideOffset(offsets.osc2);
    // Saves the old value before the end of this method overwrites it.
    voice.previousKeyTracking = voice.keyTracking;
  } else {
    voice.oscillator1.SetGlideOffset(0.0);
    voice.oscillator2.SetGlideOffset(0.0);
    voice.glideCountdown = 0;
    // Only an idle slot gets its filter cleared; wiping the state of a voice that still sounds
    // would make it jump.
    if (scaled != 0 && !voice.IsActive()) s.voices.ClearFilter(index);
    voice.outputEnvelope.Trigger(scaled / 127.0);
    voice.filterEnvelope.Trigger(filterPeak);
  }

  if (!keepLevels) {
    voice.oscillator1.SetLevel(s.mix.BaseLevel1());
    voice.oscillator2.SetLevel(s.mix.BaseLevel2());
  }
  voice.detune = detune;
  voice.note = key;
  voice.velocity = scaled;
  s.Repitch(voice);
  voice.oscillator1.SetWidth(s.shape1Width.current);
  voice.oscillator1.SetBend(0.125);
  voice.oscillator2.SetWidth(s.shape2Width.current);
  voice.oscillator2.SetBend(0.125);
  voice.lfoPhaseOffset = s.lfo1.Phase();
  // The reference is note 72. With s.keyTracking at 0.5, note 84 has twice its frequency and gives
  // 1 + 0.5 * (2 - 1) = 1.5.
  voice.keyTracking = 1.0 + s.keyTracking * (NoteFrequency(key) / 261.6255653 - 1.0);
}

int VoiceAllocator::ChoosePolyVoice(int count) const {
  int firstInactive = -1;
  int oldest = -1;
  int active = 0;
  // The scan ends once `count` active voices are seen. An idle slot met by then wins; otherwise
  // the active voice with the lowest start counter is stolen.
  for (int i = 0; i < EngineState::kVoices && active < count; ++i) {
    const Voice& voice = mState.voices[i];
    if (!voice.IsActive()) {
      if (firstInactive < 0) firstInactive = i;
      continue;
    }
    ++active;
    if (oldest < 0 || voice.age < mState.voices[oldest].age) oldest = i;
  }
  return firstInactive >= 0 ? firstInactive : oldest;
}

int VoiceAllocator::ChooseDuoVoice() {
  const bool busy0 = mState.voices[0].IsBusy();
  const bool busy1 = mState.voices[1].IsBusy();
  int chosen;
  // If just one voice is busy, the other is taken. On a tie the toggle picks the voice not chosen
  // last time, and its initial true picks voice 0.
  if (busy0 != busy1)
    chosen = busy0 ? 1 : 0;
  else
    chosen = mDuoToggle ? 0 : 1;
  mDuoToggle = chosen == 1;
  return chosen;
}

double VoiceAllocator::UnisonDetune(int index) {
  // Clamping keeps a rare large draw from putting a voice far out of tune. A draw of 2 for index 4
  // with spread 0.1 gives 1.5 * 0.1 * 1.67, about 0.25 semitones.
  const double g = std::clamp(mState.random.CachedGaussian(), -1.5, 1.5);
  const double factor = index == 1 ? 1.0 : index <= 3 ? 1.33 : index <= 5 ? 1.67 : 2.0;
  return g * mState.unisonSpread * factor;
}

void VoiceAllocator::NoteOn(int key, int velocity) {
  // A key struck again under the pedal is held by finger once more, so lifting the pedal must not
  // release it.
  mPedalHeld[key] = false;
  mKeyStamp[key] = ++mKeyCounter;
  const VoiceModeTraits& mode = VoiceModeTraits::Of(mState.voiceMode);
  if (mode.poly) {
    StartVoice(ChoosePolyVoice(mode.pool), key, velocity, 0.0);
  } else if (mode.duo) {
    StartVoice(ChooseDuoVoice(), key, velocity, 0.0);
  } else {
    StartVoice(0, key, velocity, 0.0);
    for (int i = 1; i < mode.stack; ++i) StartVoice(i, key, velocity, UnisonDetune(i));
  }
}

int VoiceAllocator::ReturnNote() const {
  int best = -1;
  int bestStamp = 0;
  for (int key = 0; key < kKeys; ++key) {
    // Starting from 0, this also skips keys that are up, whose stamp is 0.
    if (mKeyStamp[key] <= bestStamp) continue;
    bool playing = false;
    for (const Voice& voice : mState.voices)
      playing = playing || (voice.IsActive() && voice.note == key);
    if (playing) continue;
    best = key;
    bestStamp = mKeyStamp[key];
  }
  return best;
}

void VoiceAllocator::NoteOff(int key) {
  if (mSustainPedal) {
    mPedalHeld[key] = true;
    return;
  }
  // Cleared before the search, or ReturnNote could hand back the key just released once its voices
  // have moved on.
  mKeyStamp[key] = 0;
  const VoiceModeTraits& mode = VoiceModeTraits::Of(mState.voiceMode);
  int returnNote = mode.poly ? -1 : ReturnNote();
  const int group = mode.stack;
  int restarted = 0;
  for (int i = 0; i < EngineState::kVoices; ++i) {
    const Voice& voice = mState.voices[i];
    if (!voice.IsActive() || voice.note != key) continue;
    if (returnNote < 0) {
      mState.voices.Edit(i).Release();
      continue;
    }
    StartVoice(i, returnNote, voice.velocity, voice.detune, true);
    // A full stack moves to one return note before the next search, which then skips that note
    // because it is sounding. With a stack of 2 and four voices on the key, the second pair gets
    // the next held key, or is released if there is none.
    if (++restarted % group == 0) returnNote = ReturnNote();
  }
}

void VoiceAllocator::SetSustainPedal(bool down) {
  const bool wasDown = mSustainPedal;
  mSustainPedal = down;
  // Only the change from down to up releases keys; a repeated pedal-up message does nothing.
  if (down || !wasDown) return;
  for (int key = 0; key < kKeys; ++key) {
    if (!mPedalHeld[key]) continue;
    mPedalHeld[key] = false;
    for (int i = 0; i < EngineState::kVoices; ++i) {
      const Voice& voice = mState.voices[i];
      if (voice.IsActive() && voice.note == key) mState.voices.Edit(i).Release();
    }
    mKeyStamp[key] = 0;
    mLights.Show(key, false);
  }
}

void VoiceAllocator::AllNotesOff(bool notifyHost) {
  mSustainPedal = false;
  for (Voice& voice : mState.voices.EditAll()) voice.Release();
  mKeyStamp.fill(0);
  mPedalHeld.fill(false);
  mLights.AllOff();
  if (notifyHost) mMidi.SendMidi(IMidiEvent::MakeControlChange(123, 0.0));
}

void VoiceAllocator::ChangeVoiceMode(VoiceMode newMode) {
  const VoiceModeTraits& mode = VoiceModeTraits::Of(newMode);
  VoicePool::Voices& voices = mState.voices.EditAll();
  int newest = -1;
  for (int i = 0; i < EngineState::kVoices; ++i) {
    // The highest start counter marks the newest voice, whichever slot it is in.
    if (voices[i].IsActive() && (newest < 0 || voices[i].age > voices[newest].age)) newest = i;
  }
  if (newest < 0) return;
  const int key = voices[newest].note;
  const int velocity = voices[newest].velocity;

  if (mode.keepsNewestOnly) {
    for (int i = 0; i < EngineState::kVoices; ++i) {
      if (i != newest) voices[i].Kill();
    }
    return;
  }

  // Voices already on the newest note are kept and counted, then topped up or trimmed to the new
  // stack. Going from one voice to a stack of 4 starts three more in idle slots, with detune
  // indices 1 to 3.
  int count = 0;
  for (Voice& voice : voices) {
    if (!voice.IsActive()) continue;
    if (voice.note == key)
      ++count;
    else
      voice.Kill();
  }
  const int group = mode.stack;
  int started = 0;
  for (int i = 0; i < EngineState::kVoices && count < group; ++i) {
    if (voices[i].IsActive()) continue;
    StartVoice(i, key, velocity, UnisonDetune(++started));
    ++count;
  }
  for (int i = 0; i < EngineState::kVoices && count > group; ++i) {
    if (!voices[i].IsActive()) continue;
    voices[i].Kill();
    --count;
  }
}

void VoiceAllocator::ClearKeys() {
  mKeyStamp.fill(0);
  // The next tie in duo mode goes to voice 0 again.
  mDuoToggle = true;
}

}  // namespace zelk::engine
