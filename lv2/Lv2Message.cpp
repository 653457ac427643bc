/*
 * Turns typed messages into LV2 atom objects and back. Lv2MessageWriter forges one object per
 * call, mostly through Object, which writes a list of keyed numbers; Read walks the properties of
 * a received object, collects what it recognises and sets the kind last, once the properties
 * needed for that type are present. An object that is malformed, incomplete or of an unknown type
 * therefore keeps the default kind. Both directions rely on the same URIDs and on the same order
 * of lights.
 */
#include "lv2/Lv2Message.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "synth/ParamTable.h"

using zelk::editor::IndicatorLevels;

namespace zelk::lv2 {

namespace {

// The lights in the order of a lights message's vector.
void LevelsToArray(const IndicatorLevels& l, float* out) {
  // This order is the message format: it has to match the list in ArrayToLevels, and these values
  // plus the voices have to add up to kLightCount, the size of the callers' arrays.
  const double fixed[] = {l.lfo1Phase0, l.lfo1Phase1, l.lfo1Phase2, l.osc1,    l.osc2,
                          l.filterBeat, l.outputBeat, l.tremolo,    l.overload};
  int i = 0;
  for (double v : fixed) out[i++] = static_cast<float>(v);
  for (double v : l.voices) out[i++] = static_cast<float>(v);
}

IndicatorLevels ArrayToLevels(const float* in) {
  IndicatorLevels l;
  double* fixed[] = {&l.lfo1Phase0, &l.lfo1Phase1, &l.lfo1Phase2, &l.osc1,    &l.osc2,
                     &l.filterBeat, &l.outputBeat, &l.tremolo,    &l.overload};
  int i = 0;
  for (double* v : fixed) *v = in[i++];
  for (double& v : l.voices) v = in[i++];
  return l;
}

// The properties of an object whose body lies within bounds, each checked to lie within them.
class PropertyWalk {
public:
  // The first property starts 16 bytes in, after the atom header and the object's id and type. The
  // atom's size does not count its own 8-byte header, so that is added to find the end.
  explicit PropertyWalk(const LV2_Atom& atom)
      : mAt(reinterpret_cast<const uint8_t*>(&atom) + sizeof(LV2_Atom_Object)),
        mEnd(reinterpret_cast<const uint8_t*>(&atom) + sizeof(LV2_Atom) + atom.size) {}

  // Returns null at the end and also at a property whose claimed size does not fit, which stops
  // the walk there.
  const LV2_Atom_Property_Body* Next() {
    if (mAt + sizeof(LV2_Atom_Property_Body) > mEnd) return nullptr;
    const auto* prop = reinterpret_cast<const LV2_Atom_Property_Body*>(mAt);
    const uint32_t size = prop->value.size;
    // The test above leaves at least 16 bytes, so the subtraction cannot wrap. With 40 bytes left,
    // a value may take up to 24.
    if (size > static_cast<uint32_t>(mEnd - mAt) - sizeof(LV2_Atom_Property_Body)) return nullptr;
    // Properties start at multiples of 8: a 4-byte value makes 20 bytes and a step of 24. The step
    // may pass the end after an unpadded last property, which the first test of the next call
    // catches.
    mAt += lv2_atom_pad_size(sizeof(LV2_Atom_Property_Body) + size);
    return prop;
  }

private:
  const uint8_t* mAt;
  const uint8_t* mEnd;
};

// A number of any of the atom number types; false for anything else.
bool Number(const Lv2Urids& u, const LV2_Atom& a, double* out) {
  // The value lies directly behind the atom's header.
  const void* body = &a + 1;
  if (a.type == u.atomInt && a.size >= sizeof(int32_t)) {
    *out = *static_cast<const int32_t*>(body);
  } else if (a.type == u.atomLong && a.size >= sizeof(int64_t)) {
    *out = static_cast<double>(*static_cast<const int64_t*>(body));
  } else if (a.type == u.atomFloat && a.size >= sizeof(float)) {
    *out = *static_cast<const float*>(body);
  } else if (a.type == u.atomDouble && a.size >= sizeof(double)) {
    *out = *static_cast<const double*>(body);
  } else if (a.type == u.atomBool && a.size >= sizeof(int32_t)) {
    *out = *static_cast<const int32_t*>(body) != 0 ? 1.0 : 0.0;
  } else {
    return false;
  }
  // NaN and infinity count as no number, so Read skips such a property.
  return std::isfinite(*out);
}

// Accepts whole numbers from low to high and leaves the target untouched otherwise, so a refused
// value keeps what was there before. Thus 3.0 passes and 3.5 does not.
bool Whole(double v, int low, int high, int* out) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(v >= low && v <= high) || v != std::floor(v)) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ReadLights(const Lv2Urids& u, const LV2_Atom& a, IndicatorLevels* out) {
  if (a.type != u.atomVector || a.size < sizeof(LV2_Atom_Vector_Body)) return false;
  const auto* body = reinterpret_cast<const LV2_Atom_Vector_Body*>(&a + 1);
  if (body->child_type != u.atomFloat || body->child_size != sizeof(float)) return false;
  // The length has to match exactly, since the copy below reads kLightCount floats whatever the
  // vector holds.
  if (a.size != sizeof(LV2_Atom_Vector_Body) + Lv2Message::kLightCount * sizeof(float))
    return false;
  float values[Lv2Message::kLightCount];
  std::memcpy(values, body + 1, sizeof values);
  // One bad value turns that light dark instead of losing the whole message.
  for (float& v : values) {
    if (!std::isfinite(v)) v = 0.0f;
  }
  *out = ArrayToLevels(values);
  return true;
}

}  // namespace

Lv2Message Lv2Message::Read(const Lv2Urids& u, const LV2_Atom& atom) {
  Lv2Message m;
  if ((atom.type != u.atomObject && atom.type != u.atomBlank) ||
      atom.size < sizeof(LV2_Atom_Object_Body)) {
    return m;
  }
  const LV2_URID otype = reinterpret_cast<const LV2_Atom_Object&>(atom).body.otype;
  bool hasIndex = false, hasValue = false, hasNote = false, hasLevels = false;
  PropertyWalk walk(atom);
  // Properties may come in any order and unknown keys are ignored. When a key is repeated, the
  // later one decides: a second index that is out of range makes the message incomplete again.
  while (const LV2_Atom_Property_Body* prop = walk.Next()) {
    double v = 0.0;
    if (prop->key == u.propLevels) {
      hasLevels = ReadLights(u, prop->value, &m.levels);
      continue;
    }
    if (!Number(u, prop->value, &v)) continue;
    if (prop->key == u.propIndex) {
      hasIndex = Whole(v, 0, kParamCount - 1, &m.index);
    } else if (prop->key == u.propValue) {
      m.value = v;
      hasValue = true;
    } else if (prop->key == u.propNote) {
      hasNote = Whole(v, 0, 127, &m.note);
    } else if (prop->key == u.propVelocity) {
      // The result is not recorded: a key message with a missing or refused velocity still counts,
      // with the default velocity.
      Whole(v, 0, 127, &m.velocity);
    } else if (prop->key == u.propOn) {
      m.on = v != 0.0;
    } else if (prop->key == u.propPortBehind) {
      m.portBehind = v != 0.0;
    } else if (prop->key == u.timeFrame) {
      m.frame = static_cast<int64_t>(v);
      m.hasFrame = true;
    } else if (prop->key == u.timeSpeed) {
      m.speed = v;
      m.hasSpeed = true;
    } else if (prop->key == u.timeBeatsPerMinute) {
      m.tempo = v;
      // A negative tempo is stored but not flagged, so hasTempo has to be tested before the tempo
      // is used.
      m.hasTempo = v >= 0.0;
    } else if (prop->key == u.timeBeatsPerBar) {
      // A fraction is rounded down: 3.5 beats become 3, while 0.5 becomes 0 and is refused. A
      // refused value does not clear a flag set earlier.
      m.hasSignature = Whole(std::floor(v), 1, 1024, &m.beatsPerBar) || m.hasSignature;
    } else if (prop->key == u.timeBeatUnit) {
      // The beat unit alone does not set hasSignature; it only goes along with the beats per bar.
      Whole(v, 1, 1024, &m.beatUnit);
    }
  }
  struct Rule {
    LV2_URID type;
    Kind kind;
    bool complete;
  };
  // Each row pairs a type with what it cannot do without. A parameter message with an index but no
  // value fails its row and keeps the default kind.
  const Rule rules[] = {
      {u.msgParam, Kind::kParam, hasIndex && hasValue},
      {u.msgKey, Kind::kKey, hasNote},
      {u.msgKeyState, Kind::kKeyState, hasNote},
      {u.msgBend, Kind::kBend, hasValue && m.value >= -1.0 && m.value <= 1.0},
      {u.msgWheel, Kind::kWheel, hasValue},
      {u.msgPanic, Kind::kPanic, true},
      {u.msgCable, Kind::kCable, true},
      {u.msgLights, Kind::kLights, hasLevels},
      {u.msgUiOn, Kind::kUiOn, true},
      {u.timePosition, Kind::kPosition, true},
  };
  for (const Rule& rule : rules) {
    if (otype == rule.type && rule.complete) m.kind = rule.kind;
  }
  return m;
}

// Writes one object of the given type with its fields in list order. False means that the forge
// could not take it all, and what has been written so far is then incomplete.
bool Lv2MessageWriter::Object(LV2_URID type, std::initializer_list<Field> fields) {
  LV2_Atom_Forge_Frame frame;
  if (!lv2_atom_forge_object(&mForge, &frame, 0, type)) return false;
  bool ok = true;
  for (const Field& f : fields) {
    // After the first failure the remaining fields are passed over, but the loop still runs
    // through to the pop.
    ok = ok && lv2_atom_forge_key(&mForge, f.key);
    switch (f.kind) {
      case Field::kInt:
        ok = ok && lv2_atom_forge_int(&mForge, static_cast<int32_t>(f.value));
        break;
      case Field::kDouble:
        ok = ok && lv2_atom_forge_double(&mForge, f.value);
        break;
      case Field::kBool:
        ok = ok && lv2_atom_forge_bool(&mForge, f.value != 0.0);
        break;
    }
  }
  // Needed after a failure too: the frame is a local that the forge keeps on its stack, and
  // leaving it there would leave a pointer to a dead variable.
  lv2_atom_forge_pop(&mForge, &frame);
  return ok;
}

bool Lv2MessageWriter::Param(int index, double value, bool portBehind) {
  // Fields carry their numbers as doubles, which hold a 32-bit integer exactly, so the index is
  // unchanged when Object turns it back.
  return Object(mUrids.msgParam, {{mUrids.propIndex, Field::kInt, static_cast<double>(index)},
                                  {mUrids.propValue, Field::kDouble, value},
                                  {mUrids.propPortBehind, Field::kBool, portBehind ? 1.0 : 0.0}});
}

bool Lv2MessageWriter::Key(int note, int velocity) {
  return Object(mUrids.msgKey, {{mUrids.propNote, Field::kInt, static_cast<double>(note)},
                                {mUrids.propVelocity, Field::kInt, static_cast<double>(velocity)}});
}

bool Lv2MessageWriter::KeyState(int note, bool on) {
  return Object(mUrids.msgKeyState, {{mUrids.propNote, Field::kInt, static_cast<double>(note)},
                                     {mUrids.propOn, Field::kBool, on ? 1.0 : 0.0}});
}

bool Lv2MessageWriter::Bend(double bend) {
  return Object(mUrids.msgBend, {{mUrids.propValue, Field::kDouble, bend}});
}

bool Lv2MessageWriter::Wheel(double value, bool pitch) {
  // The pitch flag travels under the general on/off key, so a reader finds it in the message's on
  // member.
  return Object(mUrids.msgWheel, {{mUrids.propValue, Field::kDouble, value},
                                  {mUrids.propOn, Field::kBool, pitch ? 1.0 : 0.0}});
}

bool Lv2MessageWriter::Cable(bool on) {
  return Object(mUrids.msgCable, {{mUrids.propOn, Field::kBool, on ? 1.0 : 0.0}});
}

bool Lv2MessageWriter::Lights(const IndicatorLevels& levels) {
  float values[Lv2Message::kLightCount];
  LevelsToArray(levels, values);
  LV2_Atom_Forge_Frame frame;
  if (!lv2_atom_forge_object(&mForge, &frame, 0, mUrids.msgLights)) return false;
  // Forged by hand because Object's fields hold single numbers, not a vector. The child type and
  // size written here are the ones ReadLights asks for.
  const bool ok = lv2_atom_forge_key(&mForge, mUrids.propLevels) &&
                  lv2_atom_forge_vector(&mForge, sizeof(float), mUrids.atomFloat,
                                        Lv2Message::kLightCount, values);
  lv2_atom_forge_pop(&mForge, &frame);
  return ok;
}

// The type says it all here, so the object has no properties and Read accepts it without any.
bool Lv2MessageWriter::Panic() { return Object(mUrids.msgPanic, {}); }

bool Lv2MessageWriter::UiOn() { return Object(mUrids.msgUiOn, {}); }

}  // namespace zelk::lv2
