#pragma once

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>

#include <cstdint>
#include <initializer_list>

#include "editor/IndicatorLevels.h"
#include "lv2/Lv2Urids.h"

namespace zelk::lv2 {

// One atom object the plug-in and its editor exchange, or the host's transport position, as
// read from an event port. What an object leaves out or gives in another type is left at the
// defaults below; an object of no known type, or a message whose values are missing or out of
// range, reads as kNone.
struct Lv2Message {
  enum class Kind {
    kNone,
    kParam,
    kKey,
    kKeyState,
    kBend,
    kWheel,
    kPanic,
    kCable,
    kLights,
    kUiOn,
    kPosition
  };
  static constexpr int kLightCount = 9 + editor::IndicatorLevels::kVoices;

  Kind kind = Kind::kNone;
  int index = 0;       // kParam: the parameter
  double value = 0.0;  // kParam: its plain value; kBend: -1..1; kWheel: the wheel's value
  int note = 0;        // kKey, kKeyState
  int velocity = 0;    // kKey: 0 releases
  bool on = false;     // kKeyState, kCable; kWheel: the pitch wheel
  // kParam: the engine moved the value, it has settled and the host's port holds another: the
  // editor hands it to the host.
  bool portBehind = false;
  editor::IndicatorLevels levels;
  // kPosition: what the host's position gives.
  bool hasFrame = false, hasSpeed = false, hasTempo = false, hasSignature = false;
  int64_t frame = 0;
  double speed = 0.0;
  double tempo = 0.0;
  int beatsPerBar = 4;
  int beatUnit = 4;

  // atom's body must lie within the caller's buffer; its contents are checked here.
  static Lv2Message Read(const Lv2Urids& urids, const LV2_Atom& atom);
};

// Writes messages as atom objects at the forge's position (in a sequence, after the caller's
// frame time). Each returns false when the forge's buffer is full.
class Lv2MessageWriter {
public:
  Lv2MessageWriter(const Lv2Urids& urids, LV2_Atom_Forge& forge) : mUrids(urids), mForge(forge) {}

  bool Param(int index, double value, bool portBehind);
  bool Key(int note, int velocity);
  bool KeyState(int note, bool on);
  bool Bend(double bend);
  bool Wheel(double value, bool pitch);
  bool Cable(bool on);
  bool Lights(const editor::IndicatorLevels& levels);
  bool Panic();
  bool UiOn();

private:
  struct Field {
    LV2_URID key;
    enum Kind { kInt, kDouble, kBool } kind;
    double value;
  };
  bool Object(LV2_URID type, std::initializer_list<Field> fields);

  const Lv2Urids& mUrids;
  LV2_Atom_Forge& mForge;
};

}  // namespace zelk::lv2
