/*
 * Turns a changed parameter into the values that voices and effects work with. Apply picks the
 * group by index, and the group writes plain fields, sets smoother targets or calls into the
 * voices; tuning changes also repitch the active voices. The results land in the EngineState
 * shared with the allocator, which is told when the voice mode changes. The engine reset calls
 * several groups directly, so those must also work when no parameter has changed.
 */
#include "synth/engine/ParamApplier.h"

#include <algorithm>
#include <cmath>

#include "synth/ParamTable.h"
#include "synth/engine/Portamento.h"

ParamApplier::ParamApplier(EditorHooks& hooks, EngineState& state, VoiceAllocator& allocator)
    : mHooks(hooks), mState(state), mAllocator(allocator) {}

double ParamApplier::Value(int paramIndex) const { return mState.params[paramIndex]; }

int ParamApplier::IntValue(int paramIndex) const { return mState.params.Int(paramIndex); }

int ParamApplier::ModeValue(int choice) {
  // Clamping keeps a stray choice inside the table: 3 gives 8, while 9 is taken as 7 and gives -4.
  static constexpr int kModes[] = {-16, -8, -1, 8, 4, 2, 1, -4};
  return kModes[std::clamp(choice, 0, 7)];
}

void ParamApplier::Apply(int paramIndex) {
  EngineState& s = mState;
  switch (paramIndex) {
    case kParamDrive:
      ApplyDrive();
      break;
    case kParamOutputVolume:
      // A parameter value of 5 gives a target gain of 1.0.
      s.outputVolume.SetTarget(Value(kParamOutputVolume) * 2.0 / 10.0);
      break;
    case kParamVoiceMode:
      ApplyVoiceMode();
      break;
    case kParamPortamento:
      ApplyPortamento();
      break;
    case kParamLfo:
    case kParamShape1WidthMod:
    case kParamFineTune2Mod:
      ApplyLfo1();
      break;
    case kParamOsc1Level:
    case kParamOsc2Level:
      ApplyOscillatorLevels();
      break;
    case kParamShape1:
      s.shape1 = IntValue(kParamShape1);
      break;
    case kParamShape1Width:
      s.shape1Width.SetTarget(Value(kParamShape1Width));
      break;
    case kParamSemitone1:
    case kParamSemitone2:
      ApplyTunings();
      break;
    case kParamShape2:
      s.shape2 = IntValue(kParamShape2);
      break;
    case kParamShape2Width:
      s.shape2Width.SetTarget(Value(kParamShape2Width));
      break;
    case kParamFineTune2:
      // The parameter counts hundredths, so 50 becomes a target of 0.5.
      s.fineTune2.SetTarget(Value(kParamFineTune2) * 0.01);
      RepitchActiveVoices();
      break;
    case kParamFilterHold:
    case kParamFilterAttack:
    case kParamFilterDecay:
    case kParamFilterSustain:
    case kParamFilterRelease:
      ApplyFilterEnvelope();
      break;
    case kParamCutoffModSource:
    case kParamFilterType:
      ApplyFilterSettings();
      break;
    case kParamResonance:
      s.resonance.SetTarget(Value(kParamResonance));
      break;
    case kParamCutoff:
    case kParamCutoffModAmount:
      s.cutoff.SetTarget(Value(kParamCutoff));
      s.cutoffModAmount.SetTarget(Value(kParamCutoffModAmount));
      break;
    case kParamOutputAttack:
    case kParamOutputDecay:
    case kParamOutputSustain:
    case kParamOutputRelease:
      ApplyOutputEnvelope();
      break;
    case kParamHighPass:
      s.highPass.SetTarget(Value(kParamHighPass));
      break;
    case kParamSyncBeats:
    case kParamSyncFilterEnv:
    case kParamSyncOutputEnv:
      ApplyTempoSync();
      break;
    case kParamModLfo1Scale:
    case kParamModLfo2Scale:
      s.lfo1Scale = Value(kParamModLfo1Scale);
      s.lfo2Scale = Value(kParamModLfo2Scale);
      break;
    case kParamBendRange1:
    case kParamBendRange2:
      s.bendRange1 = IntValue(kParamBendRange1);
      s.bendRange2 = IntValue(kParamBendRange2);
      break;
    case kParamModWheel:
      s.modWheel.SetTarget(Value(kParamModWheel));
      break;
    case kParamVelocityToAmp:
    case kParamVelocityToFilter:
    case kParamKeyTracking:
      s.velocityToAmp = Value(kParamVelocityToAmp);
      s.velocityToFilter = Value(kParamVelocityToFilter);
      s.keyTracking = Value(kParamKeyTracking);
      break;
    case kParamLfo2:
    case kParamTremolo:
    case kParamVibrato:
      ApplyLfo2();
      break;
    case kParamEffectRate:
    case kParamEffectDepth:
    case kParamPhaserFeedback:
    case kParamPhaserFreq1:
    case kParamPhaserFreq2:
    case kParamPhaserFreq3:
    case kParamChorusDelay:
    case kParamChorusSpread:
    case kParamEffectStereo:
    case kParamEffectLevel:
      ApplyEffects();
      break;
    case kParamDistortionFeedback:
      s.distortionFeedback = Value(kParamDistortionFeedback) >= 0.5;
      break;
    default:
      // "clutter" has no effect on the sound; 57 and above are unused.
      break;
  }
}

void ParamApplier::ApplyDrive() {
  EngineState& s = mState;
  s.drive = Value(kParamDrive);
  // Each result below runs linearly from its first constant at drive 0 to the sum of both
  // constants at drive 10: the gain goes from 1 to 2, the distortion amount from 0.1 to 1.0 and
  // the unison spread from 0.15 to 0.2.
  const double d = s.drive / 10.0;
  s.driveGain = 1.0 + d;
  s.distortionAmount = 0.1 + 0.9 * d;
  s.unisonSpread = 0.15 + 0.05000000000000002 * d;
  s.driftRate = 0.5 + 1.5 * d;
  s.driftDepths.level = 0.006 + 0.024 * d;
  s.driftDepths.width = s.driftDepths.level;
  s.driftDepths.bend = 0.025 + 0.049999999999999996 * d;
  s.driftDepths.pitch = 0.0004 + 0.0016 * d;
  const double spread = 0.005 + 0.045000000000000005 * d;
  for (Voice& voice : s.voices) {
    voice.oscillator1.SetDriftRateSpread(spread);
    voice.oscillator2.SetDriftRateSpread(spread);
  }
}

void ParamApplier::ApplyVoiceMode() {
  EngineState& s = mState;
  const int mode = ModeValue(IntValue(kParamVoiceMode));
  const int old = s.voiceMode;
  // Choosing the mode already in force stops here, so the allocator is called only for a real
  // change.
  if (mode == old) return;
  s.voiceMode = mode;
  // The new mode is already stored in the shared state at this point, which is why the old one has
  // to be passed along.
  mAllocator.ChangeVoiceMode(old, mode);
  // Modes 2, 4 and 8 give about 0.71, 0.5 and 0.35; -8 and -16 give 0.5, and 1, -1 and -4 stay at
  // full gain.
  s.voiceGain = mode >= 2 ? 1.0 / std::sqrt(static_cast<double>(mode)) : (mode == -8 || mode == -16) ? 0.5 : 1.0;
  // In duo each of voices 0 and 1 sounds only its own oscillator.
  if (mode == -1 || old == -1) {
    // Leaving duo makes this false, so the same two calls unmute the oscillators that entering it
    // muted.
    const bool mute = mode == -1;
    s.voices[0].oscillator2.SetMuted(mute);
    s.voices[1].oscillator1.SetMuted(mute);
  }
}

void ParamApplier::ApplyPortamento() {
  EngineState& s = mState;
  const int glide = Portamento::Length(s.sampleRate, Value(kParamPortamento));
  for (Voice& voice : s.voices) {
    // A running glide has its remaining count converted from the old length to the new one; a
    // count of zero means no glide and must stay zero.
    if (voice.glideCountdown != 0)
      voice.glideCountdown = Portamento::Rescaled(voice.glideCountdown, s.glide, glide);
  }
  // Stored after the loop, because the rescaling above still needs the old length.
  s.glide = glide;
}

void ParamApplier::ApplyLfo1() {
  EngineState& s = mState;
  s.lfo1.SetRate(Value(kParamLfo));
  // A width modulation of 1.0 is stored as 0.5, and a fine-tune modulation of 1.0 as 0.125.
  s.widthModulation = Value(kParamShape1WidthMod) * 0.5;
  s.fineTuneModulation = Value(kParamFineTune2Mod) * 0.125;
}

void ParamApplier::ApplyOscillatorLevels() {
  mState.mix.SetLevels(Value(kParamOsc1Level), Value(kParamOsc2Level));
}

void ParamApplier::ApplyTunings() {
  mState.tune1 = IntValue(kParamSemitone1);
  mState.tune2 = IntValue(kParamSemitone2);
  RepitchActiveVoices();
}

void ParamApplier::RepitchActiveVoices() {
  for (Voice& voice : mState.voices) {
    // Inactive voices are left alone here, unlike in the engine reset, which calls RepitchAll.
    if (voice.IsActive()) mState.Repitch(voice);
  }
}

void ParamApplier::ApplyFilterEnvelope() {
  EngineState& s = mState;
  s.filterSustain.SetTarget(Value(kParamFilterSustain));
  const double hold = Value(kParamFilterHold) * 1000.0;
  const double attack = Value(kParamFilterAttack) * 6000.0;
  const double decay = Value(kParamFilterDecay) * 6000.0;
  const double release = Value(kParamFilterRelease) * 6000.0;
  for (Voice& voice : s.voices) {
    // The envelopes get the smoother's current sustain, not the target set above, so a moved
    // control does not make the level jump. The reset hands over the sustain again once the
    // smoothers have reached their targets.
    voice.filterEnvelope.SetTimes(hold, attack, decay, s.filterSustain.current, release);
  }
}

void ParamApplier::ApplyFilterSettings() {
  mState.routing.SetType(IntValue(kParamFilterType));
  mState.cutoffSource = Value(kParamCutoffModSource);
}

void ParamApplier::ApplyOutputEnvelope() {
  EngineState& s = mState;
  s.outputSustain.SetTarget(Value(kParamOutputSustain));
  const double attack = Value(kParamOutputAttack) * 6000.0;
  const double decay = Value(kParamOutputDecay) * 6000.0;
  const double release = Value(kParamOutputRelease) * 6000.0;
  for (Voice& voice : s.voices) {
    // The leading 0.0 is the hold time, which this envelope does not use; the other times scale as
    // in the filter envelope, so 0.5 becomes 3000.
    voice.outputEnvelope.SetTimes(0.0, attack, decay, s.outputSustain.current, release);
  }
}

void ParamApplier::ApplyTempoSync() {
  EngineState& s = mState;
  // Keeps the tempo that belongs to the samples per beat used in this setup.
  s.lastTempo = s.transport.tempo;
  s.sync.Configure(s.transport.samplesPerBeat, IntValue(kParamSyncBeats),
                   Value(kParamSyncFilterEnv) >= 0.5, Value(kParamSyncOutputEnv) >= 0.5);
}

void ParamApplier::ApplyLfo2() {
  EngineState& s = mState;
  s.lfo2.SetRate(Value(kParamLfo2));
  s.tremolo = Value(kParamTremolo);
  s.vibrato = Value(kParamVibrato) * 0.125;
}

void ParamApplier::ApplyEffects() {
  EngineState& s = mState;
  EffectSettings settings;
  settings.rate = Value(kParamEffectRate);
  settings.depth = Value(kParamEffectDepth);
  settings.phaserFeedback = Value(kParamPhaserFeedback);
  settings.phaserFrequency1 = Value(kParamPhaserFreq1);
  settings.phaserFrequency2 = Value(kParamPhaserFreq2);
  settings.phaserFrequency3 = Value(kParamPhaserFreq3);
  settings.chorusDelay = Value(kParamChorusDelay);
  settings.chorusSpread = Value(kParamChorusSpread);
  settings.stereo = Value(kParamEffectStereo);
  settings.level = Value(kParamEffectLevel);
  s.effects.Apply(settings);
  // Read back after Apply so the editor shows the resulting state; it is sent on any change in the
  // group, even one that leaves stereo as it was.
  mHooks.ShowStereoCable(s.effects.Stereo());
}
