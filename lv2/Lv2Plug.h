#pragma once

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <array>
#include <cstdint>

#include "editor/IndicatorLevels.h"
#include "lv2/Lv2Message.h"
#include "lv2/Lv2Ports.h"
#include "lv2/Lv2Urids.h"
#include "plug/IPlugBase.h"
#include "synth/EngineBinding.h"

namespace zelk::lv2 {

// The synthesizer as an LV2 instrument: the plug-in base with the 58 parameters and the
// program slots, the engine bound to it, the ports, and what the editor is told through the
// notify port. The host's port values reach a parameter when they change: a new value the
// parameter already holds at port precision leaves its exact value alone, so chunks, program
// changes and the engine's own moves keep their double values. Run holds the instance lock.
class Lv2Plug : public plug::IPlugBase, public engine::EditorHooks {
public:
  // The block length is the longest the host will run; the engine is prepared for it.
  Lv2Plug(double sampleRate, int maxBlockFrames, const LV2_URID_Map& map);

  void ConnectPort(uint32_t port, void* data);
  void Activate();
  void Run(uint32_t frames);

  // The program chunk, exactly as the VST 2.4 plug-in's effGetChunk gives it.
  bool SaveHostState(plug::IStateBlob& chunk);
  // A program chunk the VST 2.4 plug-in takes; false (nothing changed) for anything else. The
  // host's port values at the next run are taken as they stand instead of being applied over it.
  bool RestoreHostState(const void* data, uint32_t size);

  const Lv2Urids& Urids() const { return mUrids; }
  engine::SynthEngine& Engine() { return mBinding.Engine(); }

  // --- The plug-in base.
  void ResetProcessing() override;
  void ParamChanged(int paramIndex) override;
  void RenderBlock(double** inputs, double** outputs, int frames) override;
  void HandleMidiEvent(const platform::IMidiEvent& event) override;
  bool SaveState(plug::IStateBlob& blob) override;
  int LoadState(const plug::IStateBlob& blob, int pos) override;
  void BeginHostEdit(int) override {}
  void NotifyHostOfParam(int, double) override {}
  void EndHostEdit(int) override {}
  int64_t HostSamplePosition() override { return mPosition; }
  double HostTempo() override { return mTempo; }
  void HostTimeSignature(int* numerator, int* denominator) override;
  void UpdateEditorRect() override {}
  void AdaptToHost() override {}
  bool SendMidiEvent(const platform::IMidiEvent& event) override;
  bool SendMidiEvents(const platform::IMidiEvent* events, int count) override;

  // --- What the engine shows the editor, kept for the notify port.
  void ShowKeyState(int key, bool on) override;
  void ShowWheel(double value, bool pitch) override;
  void ShowStereoCable(bool on) override;
  void FeedIndicators(const engine::IndicatorSnapshot& snapshot) override;

private:
  static constexpr int kMaxMidiOut = 512;
  // How long a value the engine moved must stay before the editor is asked to hand it to the
  // host's port: a sweep is handed over once, at its end, so no late echo of it meets a newer
  // value on the way back.
  static constexpr double kPortSettleSeconds = 0.1;

  void ReadPorts();
  void ReadEvents(uint32_t frames);
  void HandleMessage(const Lv2Message& message, int64_t time, uint32_t frames);
  void HandleMidiAtom(const LV2_Atom& atom, int64_t time, uint32_t frames);
  void WriteMidiOut(uint32_t frames);
  void WriteNotify(uint32_t frames);
  // Everything the editor shows is sent again with the next notify.
  void ResendAll();
  // An output sequence, empty, open for events until the end of the run.
  static void PrepareOutput(LV2_Atom_Forge& forge, LV2_Atom_Forge_Frame& frame,
                            LV2_Atom_Sequence* port);

  Lv2Urids mUrids;
  synth::EngineBinding mBinding{*this, *this};
  LV2_Atom_Forge mMidiForge;
  LV2_Atom_Forge mNotifyForge;
  LV2_Atom_Forge_Frame mMidiFrame{};
  LV2_Atom_Forge_Frame mNotifyFrame{};

  std::array<const float*, kParamCount> mParamPorts{};
  std::array<float, kParamCount> mLastPortValue{};
  bool mAdoptPorts = false;
  const LV2_Atom_Sequence* mEventsIn = nullptr;
  LV2_Atom_Sequence* mMidiOut = nullptr;
  LV2_Atom_Sequence* mNotify = nullptr;
  float* mAudio[2] = {nullptr, nullptr};

  // The host's transport at the start of this block, and what a position within the block
  // makes of the next one's.
  int64_t mPosition = 0;
  double mTempo = 0.0;
  double mSpeed = 0.0;
  int mBeatsPerBar = 4;
  int mBeatUnit = 4;
  bool mNextPending = false;
  int64_t mNextPosition = 0;
  double mNextTempo = 0.0;

  std::array<platform::IMidiEvent, kMaxMidiOut> mMidiOutEvents{};
  int mMidiOutCount = 0;

  std::array<double, kParamCount> mSentValue{};
  // Frames until a value the engine moved is handed to the host's port, below 0 for none; the
  // port value the editor was last asked for, which comes back as an echo, not a host move.
  std::array<int64_t, kParamCount> mPortDueIn{};
  std::array<float, kParamCount> mPortEcho{};
  std::array<bool, 128> mKeyOn{};
  std::array<bool, 128> mKeyDirty{};
  double mWheel[2] = {0.0, 0.0};  // modulation, pitch
  bool mWheelDirty[2] = {false, false};
  bool mCable = false;
  bool mCableDirty = false;
  editor::IndicatorLevels mLevels;
  bool mLevelsDirty = false;
};

}  // namespace zelk::lv2
