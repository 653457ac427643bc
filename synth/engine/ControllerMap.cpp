/*
 * Builds the lookup from MIDI controller number to parameter index: the whole array starts at -1,
 * then the listed pairs are written over it, so a controller that is not listed reads as unmapped.
 */
#include "synth/engine/ControllerMap.h"

#include "synth/ParamTable.h"

namespace {

struct Mapping {
  int controller;
  int param;
};

// Each controller must lie in 0..127, because the constructor indexes the array with it unchecked.
// SynthEngine::HandleMidiEvent looks here before its own switch, so adding controller 1, 7, 64 or
// 123 would take it away from the handling it has there.
constexpr Mapping kMappings[] = {
    {3, kParamClutter},           {5, kParamPortamento},       {8, kParamEffectStereo},
    {9, kParamOutputSustain},     {12, kParamEffectRate},      {13, kParamEffectDepth},
    {14, kParamDrive},            {15, kParamDistortionFeedback}, {20, kParamVoiceMode},
    {21, kParamModLfo1Scale},     {22, kParamModLfo2Scale},    {23, kParamBendRange1},
    {24, kParamBendRange2},       {25, kParamVelocityToAmp},   {26, kParamVelocityToFilter},
    {27, kParamKeyTracking},      {28, kParamSemitone1},       {29, kParamShape1},
    {31, kParamShape1WidthMod},   {72, kParamOutputRelease},   {73, kParamOutputAttack},
    {75, kParamOutputDecay},      {76, kParamLfo2},            {77, kParamVibrato},
    {79, kParamChorusSpread},     {85, kParamSemitone2},       {86, kParamShape2},
    {88, kParamFineTune2Mod},     {89, kParamFineTune2},       {90, kParamLfo},
    {92, kParamTremolo},          {102, kParamOsc1Level},      {103, kParamOsc2Level},
    {104, kParamFilterHold},      {105, kParamFilterAttack},   {106, kParamFilterDecay},
    {108, kParamFilterRelease},   {109, kParamCutoffModSource}, {111, kParamFilterType},
    {113, kParamSyncFilterEnv},   {114, kParamSyncBeats},      {115, kParamSyncOutputEnv},
    {116, kParamPhaserFreq1},     {117, kParamPhaserFreq2},    {118, kParamPhaserFreq3},
    {119, kParamPhaserFeedback},
};

}  // namespace

ControllerMap::ControllerMap() {
  mParams.fill(-1);
  for (const Mapping& m : kMappings) mParams[m.controller] = m.param;
}
