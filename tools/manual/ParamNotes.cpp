/*
 * Holds the manual's prose on the synth's parameters as constant tables and hands them out as
 * read-only spans. A note ties a parameter index to a section name and a Markdown text; a second
 * table gives the section names in heading order. The notes lie in index order, so sections are
 * mixed there: the first note belongs to the output stage, the sixth heading. The manual tool
 * passes both tables with the parameter table to ParamReference, which writes the chapter. Two
 * compile-time checks keep the notes in step with the parameter list.
 */
#include "tools/manual/ParamNotes.h"

#include <iterator>

namespace zelk::manual {

namespace {

// The section names are constants because they serve both as headings in kSections and as the
// section of a note, so changing the words here changes both together. A note's section is
// independent of its position: kParamHighPass comes after the output envelope's notes yet belongs
// to kFilter, and kParamDistortionFeedback, second from the end, to kOutput.
constexpr const char* kVoices = "Voices and glide";
constexpr const char* kOscillators = "Oscillators and LFO 1";
constexpr const char* kFilter = "Filter";
constexpr const char* kOutputEnvelope = "Output envelope";
constexpr const char* kSync = "Tempo sync";
constexpr const char* kOutput = "Output stage and LFO 2";
constexpr const char* kEffects = "Effects";
constexpr const char* kKeyboard = "Keyboard strip";
// Takes what belongs to no sound section: kParamClutter, which leaves the sound alone, and
// kParamUnused, which does nothing but still needs a note because the table must cover the
// parameter numbers without a gap.
constexpr const char* kOther = "Other";

// This order, not that of the notes, is the order of the headings in the reference, so a section
// can be moved without touching kNotes. A new section needs a constant above and an entry here at
// the place its heading should take. The assertions below cover the number and order of the notes,
// not this list.
constexpr const char* kSections[] = {kVoices, kOscillators, kFilter,   kOutputEnvelope, kSync,
                                     kOutput, kEffects,     kKeyboard, kOther};

// Envelope times are fractions of 6 s (the hold of 1 s); the text says so once per control so
// that each row reads on its own.
constexpr ParamNote kNotes[] = {
    {kParamDrive, kOutput,
     "Drive of the output stage. The sum of the voices is amplified 1 to 2 times into a soft "
     "saturating shaper, and the distorted part is mixed in at 10 % (0) to 100 % (10). Drive "
     "also deepens and quickens the random drift of every oscillator's level, width, shape and "
     "pitch, and widens the detune of the unison modes (0.15 to 0.2 semitones). The halo around "
     "the knob brightens with it."},
    {kParamOutputVolume, kOutput,
     "Output level: 5 is unity gain, 10 doubles the level (+6 dB), 0 is silence. A soft limiter "
     "after it keeps peaks below −0.1 dBFS."},
    {kParamVoiceMode, kVoices,
     "How the 16 voices play: polyphonic with 16 or 8 voices, duo, unison stacks of 8, 4 or 2 "
     "detuned voices, mono, or a four-voice noise generator (see *Voice modes*)."},
    {kParamPortamento, kVoices,
     "Glide time, up to 3 s. A note that takes over a voice whose key is still held glides from "
     "the previous pitch without restarting the envelopes (legato); in the mono and unison modes "
     "that is every note played while another is held. The glide starts slowly, is fastest in "
     "the middle and settles gently on the new pitch; the cutoff's key tracking glides with it."},
    {kParamLfo, kOscillators,
     "Rate of LFO 1, a triangle that every voice follows at the phase it had when the note "
     "started. It cycles at half the number shown: 2 is one cycle a second, 16 eight; 0 stops "
     "it. LFO 1 moves oscillator 1's width, oscillator 2's pitch and the cutoff, each by its own "
     "amount. The three lights around it show LFO 1 at 0°, 120° and 240°."},
    {kParamOsc1Level, kOscillators,
     "Level of oscillator 1; 0 switches it off. Levels above 0.5 leave the oscillator at 0.5 and "
     "drive the voice's soft clipper instead (the higher of the two levels decides how hard), "
     "which thickens and saturates the mix. The light beside the knob shows the setting."},
    {kParamShape1, kOscillators, "Waveform of oscillator 1: saw or pulse."},
    {kParamShape1Width, kOscillators,
     "Width of oscillator 1's wave. Saw: 0 is a rising sawtooth, 1 a triangle, values between "
     "move the peak. Pulse: the duty cycle, from 1/16 (0) to a square (1)."},
    {kParamShape1WidthMod, kOscillators,
     "How far LFO 1 moves oscillator 1's width (pulse-width or slope modulation): at 1 the width "
     "swings by ±0.5."},
    {kParamSemitone1, kOscillators, "Pitch of oscillator 1 in semitones."},
    {kParamOsc2Level, kOscillators,
     "Level of oscillator 2, as for oscillator 1: above 0.5 it drives the soft clipper."},
    {kParamShape2, kOscillators, "Waveform of oscillator 2: saw or pulse."},
    {kParamShape2Width, kOscillators,
     "Width of oscillator 2's wave, as for oscillator 1: slope of the saw, duty of the pulse."},
    {kParamFineTune2Mod, kOscillators,
     "How far LFO 1 moves oscillator 2's pitch: at 1 its frequency swings by ±12.5 % (about two "
     "semitones); small settings give a slow chorus-like beating against oscillator 1."},
    {kParamSemitone2, kOscillators, "Pitch of oscillator 2 in semitones."},
    {kParamFineTune2, kOscillators,
     "Fine tuning of oscillator 2 in cents; a change glides over up to 50 ms instead of jumping."},
    {kParamFilterHold, kFilter,
     "Hold of the filter envelope: the wait before its attack begins, the value times 1 s."},
    {kParamFilterAttack, kFilter, "Attack time of the filter envelope, the value times 6 s."},
    {kParamFilterDecay, kFilter, "Decay time of the filter envelope, the value times 6 s."},
    {kParamFilterSustain, kFilter,
     "Level the filter envelope holds while the key is down (1 is its peak)."},
    {kParamFilterRelease, kFilter,
     "Release time of the filter envelope after the key is let go, the value times 6 s."},
    {kParamCutoffModSource, kFilter,
     "What moves the cutoff: 0 is LFO 1 alone, 1 the filter envelope alone, values between mix "
     "the two."},
    {kParamFilterType, kFilter,
     "Filter type. Low pass is the four-stage resonant ladder alone; band pass wide and band "
     "pass narrow add a high-pass at a quarter or three quarters of the cutoff behind it (with "
     "four and eight times the gain), leaving a band around the cutoff."},
    {kParamResonance, kFilter,
     "Resonance of the ladder; towards 1 the filter rings and sings at the cutoff. With "
     "resonance the cutoff stays below a quarter of the sample rate, so it cannot run away at the "
     "top."},
    {kParamCutoff, kFilter,
     "Cutoff frequency. The filter envelope and LFO 1 raise the cutoff from here by the "
     "modulation amount, and key tracking scales it. Lower settings also drive the output stage "
     "a little harder (up to 1.5 times at the bottom) to make up for the lost brightness."},
    {kParamCutoffModAmount, kFilter,
     "How far the envelope and LFO 1 raise the cutoff: at 1 they can open it by up to 18 kHz "
     "above the knob. The movement is exponential, so it sounds even at every height. At 0 the "
     "cutoff stays where the knob and key tracking put it."},
    {kParamOutputAttack, kOutputEnvelope,
     "Attack time of the output envelope, which shapes each voice's loudness, the value times "
     "6 s."},
    {kParamOutputDecay, kOutputEnvelope, "Decay time of the output envelope, the value times 6 s."},
    {kParamOutputSustain, kOutputEnvelope,
     "Level the output envelope holds while the key is down (1 is its peak)."},
    {kParamOutputRelease, kOutputEnvelope,
     "Release time of the output envelope after the key is let go, the value times 6 s."},
    {kParamHighPass, kFilter,
     "High-pass filter on the sum of all voices: 10 Hz leaves everything, higher settings thin "
     "out the low end."},
    {kParamSyncBeats, kSync,
     "Length of the synchronised beat, in beats of the host's tempo, on which held notes restart "
     "their envelopes; off stops the retriggering (see *Tempo sync*)."},
    {kParamSyncFilterEnv, kSync,
     "On: the filter envelope of every held note restarts on each synchronised beat. The yellow "
     "light beside the switch counts the beat down."},
    {kParamSyncOutputEnv, kSync,
     "On: the output envelope of every held note restarts on each synchronised beat. The green "
     "light beside the switch counts the beat down."},
    {kParamModLfo1Scale, kKeyboard,
     "How much the modulation wheel governs the depth of LFO 1: at 0 the wheel has no say and "
     "LFO 1 works at full depth; at 1 the wheel alone sets the depth, none with the wheel down."},
    {kParamModLfo2Scale, kKeyboard, "The same for LFO 2, and so for vibrato and tremolo."},
    {kParamBendRange1, kKeyboard, "Pitch-bend range of oscillator 1, in semitones up and down."},
    {kParamBendRange2, kKeyboard,
     "Pitch-bend range of oscillator 2. With different ranges the two oscillators bend apart."},
    {kParamModWheel, kKeyboard,
     "Position of the modulation wheel; MIDI controller 1 moves it too."},
    {kParamVelocityToAmp, kKeyboard,
     "How much key velocity sets a note's loudness: at 0 every note plays at full level, at 1 "
     "the level follows the velocity all the way."},
    {kParamVelocityToFilter, kKeyboard,
     "How much key velocity scales the peak of the filter envelope: at 0 not at all, at 1 fully."},
    {kParamKeyTracking, kKeyboard,
     "How far the cutoff follows the key. At 0 it does not; at 1 it follows the note's "
     "frequency exactly, the cutoff as set applying to notes at 261.6 Hz (MIDI note 72); 2 "
     "exaggerates the tracking."},
    {kParamLfo2, kOutput,
     "Rate of LFO 2, the triangle LFO behind vibrato and tremolo, shared by all voices. It "
     "cycles at half the number shown: 2 is one cycle a second; 0 stops it."},
    {kParamTremolo, kOutput,
     "Depth of LFO 2 on the output level; at 1 the level swings all the way. The light beside "
     "the knob pulses with it."},
    {kParamVibrato, kOutput,
     "Depth of LFO 2 on the pitch of both oscillators; at 1 the frequency swings by ±12.5 %."},
    {kParamEffectRate, kEffects,
     "Speed of the effect: the phaser sweeps at up to five cycles a second, the chorus's four "
     "delay taps drift more slowly."},
    {kParamEffectDepth, kEffects,
     "Depth of the effect: the phaser sweeps its stages by up to three octaves either way, the "
     "chorus swings its taps' delays by up to their full length."},
    {kParamPhaserFeedback, kEffects,
     "Feedback around the phaser's four stages, from half to full, which deepens its notches."},
    {kParamPhaserFreq1, kEffects,
     "Centre of the phaser's second all-pass stage (the first sits at 880 Hz)."},
    {kParamPhaserFreq2, kEffects, "Centre of the phaser's third all-pass stage."},
    {kParamPhaserFreq3, kEffects, "Centre of the phaser's fourth all-pass stage."},
    {kParamChorusDelay, kEffects,
     "Base delay of the chorus's taps, the value times 100 ms and at most 50 ms."},
    {kParamChorusSpread, kEffects,
     "Spread of the rates of the chorus's four taps: at 0 they move alike, at 1 the fastest runs "
     "2.33 times as fast as the slowest."},
    {kParamEffectStereo, kEffects,
     "On: phaser and chorus give a stereo image, the right side swept a quarter cycle apart from "
     "the left; off: both sides alike. The red cable along the panel's top edge shows it."},
    {kParamEffectLevel, kEffects,
     "The effect and how much of it, on one knob: below the centre the phaser, above it the "
     "chorus, at the centre (0) neither, and the output stays mono."},
    {kParamClutter, kOther,
     "The object lying on the panel: an ashtray (puff), a lollipop (lick), a rubber duck "
     "(quack), plectrums (pluck), a scribbled note (scrawl), earplugs (plug) or a bottle (grog). "
     "Click it for the next one. It does not change the sound."},
    {kParamDistortionFeedback, kOutput,
     "On: the drive stage feeds half of its last output back into itself, for more grit and "
     "sustain; off: plain drive. The toggle sits beside the OUT light."},
    {kParamUnused, kOther, "Reserved; it does nothing."},
};

// The array's length comes from its rows, so it is compared with the parameter count here. One row
// too few would make the loop below read past the end, and a surplus row at the end would go
// unseen by it, since the loop stops at kParamCount - 1. A parameter added to the enumeration
// therefore needs its note in the same change, and a removed one must lose it.
static_assert(std::size(kNotes) == kParamCount);

// Compares the index written in a row with the row's position, which the count cannot do: swap the
// first two rows and the count still fits, but at i = 0 the row holds kParamOutputVolume, which is
// 1, and the result is false. A copied row left with its old index is caught the same way: a
// second kParamOsc1Level in the place of kParamShape1 holds 5 where 6 is due.
constexpr bool NotesInIndexOrder() {
  for (int i = 0; i < kParamCount; ++i)
    if (kNotes[i].index != i) return false;
  // Reached only when each position holds its own index, so with the count above the indices 0 to
  // kParamCount - 1 occur exactly once.
  return true;
}
// Checked here because kNotes is local to this file, while the header promises callers the order.
// When this fails, look for a row out of place or an index that changed in the enumeration: a
// parameter inserted in the middle can shift the numbers after it.
static_assert(NotesInIndexOrder());

}  // namespace

// Refers to the constant array, which lasts as long as the program, so a caller may keep the span
// without copying the names.
std::span<const char* const> ParamSections() { return kSections; }

// The position is the parameter's number, so a caller can reach a note without searching:
// ParamNotes()[6] is the note on kParamShape1. Sorting the rows by section for easier reading
// would break this lookup, and the assertion above prevents it; the grouping is left to the
// section field.
std::span<const ParamNote> ParamNotes() { return kNotes; }

}  // namespace zelk::manual
