/*
 * Carries a changed parameter into engine state: Apply finds the parameter's group in the
 * parameter table, takes the row of kHandlers with that number and calls its method. Handlers get
 * no value passed in; they read mState.params afresh, so the new value must be stored there before
 * Apply is called. Some results are written straight into the state, others become the targets of
 * smoothers that glide to them. ApplyForReset runs the flagged rows again without a parameter
 * having changed.
 */
#include "synth/engine/core/ParamApplier.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "synth/ParamTable.h"
#include "synth/engine/voice/Portamento.h"

namespace zelk::engine {

ParamApplier::ParamApplier(EditorHooks& hooks, EngineState& state, VoiceAllocator& allocator)
    : mHooks(hooks), mState(state), mAllocator(allocator) {}

double ParamApplier::Value(int paramIndex) const { return mState.params[paramIndex]; }

// Rounds to the nearest whole number rather than truncating, so a stored 2.6 reads as 3.
int ParamApplier::IntValue(int paramIndex) const { return mState.params.Int(paramIndex); }

// The parameter is a fraction of the 6000 ms span: 0.25 gives 1500 ms.
double ParamApplier::StageMs(int paramIndex) const { return Value(paramIndex) * kStageMaxMs; }

// One handler per group, in the order of ParamGroup; the reset applies the first ones again.
struct ParamApplier::Handler {
  ParamGroup group;
  // Null for a group that needs no work; Apply tests for it.
  void (ParamApplier::*apply)();
  // A row flagged here must have a handler, because ApplyForReset calls it without a null test.
  bool atReset;
};

namespace {
using G = ParamGroup;
}

// A row's position must equal its group's enum value, since Apply indexes the table by group. A
// new group needs its row at the same place here as in ParamGroup. The flagged rows also run in
// this order at a reset.
constexpr ParamApplier::Handler ParamApplier::kHandlers[] = {
    {G::kDrive, &ParamApplier::ApplyDrive, true},
    {G::kOutputEnvelope, &ParamApplier::ApplyOutputEnvelope, true},
    {G::kLfo1, &ParamApplier::ApplyLfo1, true},
    {G::kFilterEnvelope, &ParamApplier::ApplyFilterEnvelope, true},
    {G::kTempoSync, &ParamApplier::ApplyTempoSync, true},
    {G::kLfo2, &ParamApplier::ApplyLfo2, true},
    {G::kPortamento, &ParamApplier::ApplyPortamento, true},
    {G::kOutputVolume, &ParamApplier::ApplyOutputVolume, false},
    {G::kVoiceMode, &ParamApplier::ApplyVoiceMode, false},
    {G::kOscillatorLevels, &ParamApplier::ApplyOscillatorLevels, false},
    {G::kShape1, &ParamApplier::ApplyShape1, false},
    {G::kShape1Width, &ParamApplier::ApplyShape1Width, false},
    {G::kTunings, &ParamApplier::ApplyTunings, false},
    {G::kShape2, &ParamApplier::ApplyShape2, false},
    {G::kShape2Width, &ParamApplier::ApplyShape2Width, false},
    {G::kFineTune2, &ParamApplier::ApplyFineTune2, false},
    {G::kFilterSettings, &ParamApplier::ApplyFilterSettings, false},
    {G::kResonance, &ParamApplier::ApplyResonance, false},
    {G::kCutoff, &ParamApplier::ApplyCutoff, false},
    {G::kHighPass, &ParamApplier::ApplyHighPass, false},
    {G::kModulationScales, &ParamApplier::ApplyModulationScales, false},
    {G::kBendRanges, &ParamApplier::ApplyBendRanges, false},
    {G::kModWheel, &ParamApplier::ApplyModWheel, false},
    {G::kKeyResponse, &ParamApplier::ApplyKeyResponse, false},
    {G::kEffects, &ParamApplier::ApplyEffects, false},
    {G::kDistortionFeedback, &ParamApplier::ApplyDistortionFeedback, false},
    {G::kNone, nullptr, false},
};

// Catches two swapped rows, which a check of the table's size alone would let through.
constexpr bool ParamApplier::HandlersInGroupOrder() {
  for (int i = 0; i < kParamGroupCount; ++i) {
    if (static_cast<int>(kHandlers[i].group) != i) return false;
  }
  return true;
}

void ParamApplier::Apply(int paramIndex) {
  // The size is compared first, so the walk over the rows is evaluated only for a table of the
  // full length.
  static_assert(std::size(kHandlers) == kParamGroupCount && HandlersInGroupOrder());
  const Handler& handler = kHandlers[static_cast<int>(ParamTable()[paramIndex].group)];
  if (handler.apply) (this->*handler.apply)();
}

void ParamApplier::ApplyForReset() {
  for (const Handler& handler : kHandlers) {
    if (handler.atReset) (this->*handler.apply)();
  }
}

void ParamApplier::ApplyOutputVolume() {
  // Scales the parameter so that its table maximum gives a gain of 2 and half the maximum gives 1.
  mState.outputVolume.SetTarget(Value(kParamOutputVolume) * 2.0 /
                                ParamTable()[kParamOutputVolume].max);
}

void ParamApplier::ApplyShape1() { mState.shape1 = static_cast<OscShape>(IntValue(kParamShape1)); }

void ParamApplier::ApplyShape1Width() { mState.shape1Width.SetTarget(Value(kParamShape1Width)); }

void ParamApplier::ApplyShape2() { mState.shape2 = static_cast<OscShape>(IntValue(kParamShape2)); }

void ParamApplier::ApplyShape2Width() { mState.shape2Width.SetTarget(Value(kParamShape2Width)); }

void ParamApplier::ApplyFineTune2() {
  // A parameter value of 50 becomes a target of 0.5.
  mState.fineTune2.SetTarget(Value(kParamFineTune2) * 0.01);
  RepitchActiveVoices();
}

void ParamApplier::ApplyResonance() { mState.resonance.SetTarget(Value(kParamResonance)); }

void ParamApplier::ApplyCutoff() {
  mState.cutoff.SetTarget(Value(kParamCutoff));
  mState.cutoffModAmount.SetTarget(Value(kParamCutoffModAmount));
}

void ParamApplier::ApplyHighPass() { mState.highPass.SetTarget(Value(kParamHighPass)); }

void ParamApplier::ApplyModulationScales() {
  mState.lfo1Scale = Value(kParamModLfo1Scale);
  mState.lfo2Scale = Value(kParamModLfo2Scale);
}

void ParamApplier::ApplyBendRanges() {
  mState.bendRange1 = IntValue(kParamBendRange1);
  mState.bendRange2 = IntValue(kParamBendRange2);
}

void ParamApplier::ApplyModWheel() { mState.modWheel.SetTarget(Value(kParamModWheel)); }

void ParamApplier::ApplyKeyResponse() {
  mState.velocityToAmp = Value(kParamVelocityToAmp);
  mState.velocityToFilter = Value(kParamVelocityToFilter);
  mState.keyTracking = Value(kParamKeyTracking);
}

void ParamApplier::ApplyDistortionFeedback() {
  mState.distortionFeedback = mState.params.On(kParamDistortionFeedback);
}

void ParamApplier::ApplyDrive() {
  EngineState& s = mState;
  s.drive = Value(kParamDrive);
  // Drive as a fraction of its table maximum; each amount below is a line from its value at no
  // drive to its value at full drive. At half drive d is 0.5, so driveGain is 1.5,
  // distortionAmount 0.55 and driftRate 1.25.
  const double d = s.drive / ParamTable()[kParamDrive].max;
  s.driveGain = 1.0 + d;
  s.distortionAmount = 0.1 + 0.9 * d;
  s.unisonSpread = 0.15 + 0.05000000000000002 * d;
  s.driftRate = 0.5 + 1.5 * d;
  s.driftDepths.level = 0.006 + 0.024 * d;
  s.driftDepths.width = s.driftDepths.level;
  s.driftDepths.bend = 0.025 + 0.049999999999999996 * d;
  s.driftDepths.pitch = 0.0004 + 0.0016 * d;
  const double spread = 0.005 + 0.045000000000000005 * d;
  // The spread is kept in the oscillators, not in the shared state, so every voice has to be given
  // it, sounding or not.
  for (Voice& voice : s.voices.EditAll()) {
    voice.oscillator1.SetDriftRateSpread(spread);
    voice.oscillator2.SetDriftRateSpread(spread);
  }
}

void ParamApplier::ApplyVoiceMode() {
  EngineState& s = mState;
  const VoiceMode mode = VoiceModeTraits::FromChoice(IntValue(kParamVoiceMode));
  // Read before voiceMode is overwritten: the duo test below needs the mode being left as well as
  // the new one.
  const VoiceMode old = s.voiceMode;
  // Applying the same mode again stops here and leaves the allocator and its voices alone.
  if (mode == old) return;
  s.voiceMode = mode;
  mAllocator.ChangeVoiceMode(mode);
  const VoiceModeTraits& traits = VoiceModeTraits::Of(mode);
  // A stack of 4 voices gives 1 / sqrt(4) = 0.5, which offsets the added power of the stacked
  // voices.
  s.voiceGain = traits.Gain();
  // In duo each of voices 0 and 1 sounds only its own oscillator.
  if (traits.duo || VoiceModeTraits::Of(old).duo) {
    // True on entering duo and false on leaving it, so the same two lines silence the oscillators
    // and bring them back. Changes between two modes without duo never reach them.
    const bool mute = traits.duo;
    s.voices.Edit(0).oscillator2.SetMuted(mute);
    s.voices.Edit(1).oscillator1.SetMuted(mute);
  }
}

void ParamApplier::ApplyPortamento() {
  EngineState& s = mState;
  // The glide length depends on the sample rate as well as the parameter, which is why this group
  // is applied again at a reset.
  const int glide = Portamento::Length(s.sampleRate, Value(kParamPortamento));
  for (Voice& voice : s.voices.EditAll()) {
    // A countdown of zero means no glide is under way. A running one is converted from the old
    // length to the new, so s.glide must keep the old length until the loop is done.
    if (voice.glideCountdown != 0)
      voice.glideCountdown = Portamento::Rescaled(voice.glideCountdown, s.glide, glide);
  }
  s.glide = glide;
}

void ParamApplier::ApplyLfo1() {
  EngineState& s = mState;
  s.lfo1.SetRate(Value(kParamLfo));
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
  // Only active voices are repitched; the others are left as they are.
  for (Voice& voice : mState.voices.EditAll()) {
    if (voice.IsActive()) mState.Repitch(voice);
  }
}

void ParamApplier::ApplyFilterEnvelope() {
  EngineState& s = mState;
  s.filterSustain.SetTarget(Value(kParamFilterSustain));
  // Hold has its own, shorter span: 0.5 gives 500 ms, where the same value for attack gives 3000
  // ms.
  const double hold = Value(kParamFilterHold) * kHoldMaxMs;
  const double attack = StageMs(kParamFilterAttack);
  const double decay = StageMs(kParamFilterDecay);
  const double release = StageMs(kParamFilterRelease);
  for (Voice& voice : s.voices.EditAll()) {
    // The envelopes get the sustain where its smoother stands now, not the target just set, so a
    // changed sustain does not arrive here in one jump.
    voice.filterEnvelope.SetTimes(hold, attack, decay, s.filterSustain.current, release);
  }
}

void ParamApplier::ApplyFilterSettings() {
  mState.routing.SetType(IntValue(kParamFilterType));
  mState.cutoffSource = Value(kParamCutoffModSource);
  mState.FollowCutoff();
}

void ParamApplier::ApplyOutputEnvelope() {
  EngineState& s = mState;
  s.outputSustain.SetTarget(Value(kParamOutputSustain));
  const double attack = StageMs(kParamOutputAttack);
  const double decay = StageMs(kParamOutputDecay);
  const double release = StageMs(kParamOutputRelease);
  for (Voice& voice : s.voices.EditAll()) {
    // The first argument is the hold time, which this envelope does not use, hence zero.
    voice.outputEnvelope.SetTimes(0.0, attack, decay, s.outputSustain.current, release);
  }
}

void ParamApplier::ApplyTempoSync() {
  EngineState& s = mState;
  s.lastTempo = s.transport.tempo;
  // At 120 beats per minute and 48000 Hz a beat is 24000 samples; it is 0 when the host gives no
  // tempo. The two switches count as on from 0.5 upwards.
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
  // Any parameter of the group sends the complete set, so each field has to be filled in here; one
  // left out would reach the effects at its default.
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
  // Asked of the section after Apply, so the editor shows the on or off state in force rather than
  // the raw parameter value.
  mHooks.ShowStereoCable(s.effects.Stereo());
}

}  // namespace zelk::engine
