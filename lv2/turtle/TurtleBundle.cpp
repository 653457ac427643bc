/*
 * Writes the Turtle texts from which a host learns about the plug-in. Manifest names the plug-in,
 * its editor and the presets and points to the files with the details; Plugin describes the ports
 * and the editor; Presets gives each factory program as port values and as a chunk. Plugin and
 * Presets read their values from a temporary Lv2Plug, so the text follows the real parameters and
 * programs. The helpers return single terms or bracketed ports, and the callers add the separators
 * between them.
 */
#include "lv2/turtle/TurtleBundle.h"

#include <lv2/urid/urid.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>

#include "lv2/Lv2Plug.h"
#include "lv2/Lv2Ports.h"
#include "lv2/Lv2Uris.h"
#include "lv2/ParamSymbols.h"
#include "plug/IStateBlob.h"
#include "synth/FactoryBank.h"
#include "synth/ParamTable.h"
#include "synth/SynthIdentity.h"

using zelk::plug::IStateBlob;

namespace zelk::lv2 {

namespace {

// Turtle prefixes hold only within their own document, so each text begins with this block. A
// prefix used by any helper below must be declared here.
constexpr const char* kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
    "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n"
    "@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n\n";

// The LV2 unit of each parameter label that has one.
const std::map<std::string, std::string>& Units() {
  static const std::map<std::string, std::string> units{
      {"Hz", "units:hz"}, {"st", "units:semitone12TET"}, {"cents", "units:cent"}};
  return units;
}

// The shortest text that reads back as the same double, so a host's float of it is the float of
// the value itself.
std::string Number(double v) {
  // to_chars writes no terminating zero, so the string is cut at the returned end. The shortest
  // form of a double takes at most 24 characters, which fits.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// A Turtle string literal. A quote or backslash gets a backslash before it, as it would otherwise
// end the literal or start an escape; the text must be a single line.
std::string Quoted(const char* text) {
  std::string s = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') s += '\\';
    s += *c;
  }
  return s + "\"";
}

// Three bytes become four digits of six bits each. At the end, absent bytes count as zero and
// their digits become "=": the two bytes 0x4D 0x61 give 0x4D6100, written "TWE=". No bytes give an
// empty string.
std::string Base64(const uint8_t* data, int size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (int i = 0; i < size; i += 3) {
    const uint32_t n =
        (data[i] << 16) | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < size ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[n & 63] : '=';
  }
  return out;
}

// The angle brackets are part of the result, so callers add none. Manifest and Presets must both
// name a preset through this, or the host could not join the two descriptions.
std::string PresetUri(int program) {
  char text[64];
  std::snprintf(text, sizeof text, "<%s%02d>", kPresetUriPrefix, program);
  return text;
}

// The default is the start-up program's value: a fresh instance whose host sets every port to its
// default starts where the VST 2.4 plug-in does, and the ports change nothing.
std::string ControlPort(const ParamRow& row, double defaultValue) {
  std::string t = "[\n    a lv2:InputPort, lv2:ControlPort ;\n";
  t += "    lv2:index " + std::to_string(row.index) + " ;\n";
  t += "    lv2:symbol \"" + ParamSymbol(row.index) + "\" ;\n";
  t += "    lv2:name " + Quoted(row.name) + " ;\n";
  t += "    lv2:default " + Number(defaultValue) + " ;\n";
  t += "    lv2:minimum " + Number(row.min) + " ;\n";
  // This line ends without a separator: each optional property below brings its own in front, so
  // the closing bracket can follow whichever came last.
  t += "    lv2:maximum " + Number(row.max);
  const auto unit = Units().find(row.label);
  if (unit != Units().end()) t += " ;\n    units:unit " + unit->second;
  switch (row.kind) {
    case ParamKind::kBool:
      t += " ;\n    lv2:portProperty lv2:integer, lv2:toggled";
      break;
    case ParamKind::kInt:
      t += " ;\n    lv2:portProperty lv2:integer";
      break;
    case ParamKind::kEnum:
      t += " ;\n    lv2:portProperty lv2:integer, lv2:enumeration";
      break;
    case ParamKind::kDouble:
      break;
  }
  // The port stays in the list because ports are numbered as the parameters; the property only
  // asks hosts not to show it.
  if (row.index == kParamUnused) t += " ;\n    lv2:portProperty pprops:notOnGUI";
  for (const ValueText& text : row.valueTexts) {
    t += " ;\n    lv2:scalePoint [ rdfs:label " + Quoted(text.text) + " ; rdf:value " +
         std::to_string(text.value) + " ]";
  }
  return t + "\n  ]";
}

// direction is "Input" or "Output" and completes the class name. A non-empty extra must begin with
// its own " ;", as nothing separates it from the name.
std::string EventPort(const char* direction, int index, const char* symbol, const char* name,
                      const std::string& extra) {
  return std::string("[\n    a lv2:") + direction + "Port, atom:AtomPort ;\n" +
         "    atom:bufferType atom:Sequence ;\n" + "    lv2:index " + std::to_string(index) +
         " ;\n" + "    lv2:symbol \"" + symbol + "\" ;\n" + "    lv2:name \"" + name + "\"" +
         extra + "\n  ]";
}

std::string AudioPort(int index, const char* symbol, const char* name) {
  return std::string("[\n    a lv2:OutputPort, lv2:AudioPort ;\n") + "    lv2:index " +
         std::to_string(index) + " ;\n    lv2:symbol \"" + symbol + "\" ;\n    lv2:name \"" + name +
         "\"\n  ]";
}

// A map for the plug-in instance the presets are read from.
class LocalMap {
public:
  // The map's handle points back to this object, so it must stay where it was built; a copy would
  // still map through the first one.
  LocalMap() : mMap{this, &LocalMap::MapUri} {}
  const LV2_URID_Map& Map() const { return mMap; }

private:
  static LV2_URID MapUri(LV2_URID_Map_Handle handle, const char* uri) {
    auto& ids = static_cast<LocalMap*>(handle)->mIds;
    // Ids count from 1, since LV2 reserves 0 for no id. A known URI keeps its id because emplace
    // does not replace an entry: the first URI gets 1, the second 2, and the first asked again
    // still 1.
    return ids.emplace(uri, static_cast<LV2_URID>(ids.size() + 1)).first->second;
  }

  std::map<std::string, LV2_URID> mIds;
  LV2_URID_Map mMap;
};

// A fresh plug-in instance, on the start-up program, to read the Turtle's values from.
struct LocalInstance {
  // Declared before the plug-in so that it is built first and destroyed last.
  LocalMap map;
  std::unique_ptr<Lv2Plug> plug = std::make_unique<Lv2Plug>(48000.0, 64, map.Map());
};

}  // namespace

std::string TurtleBundle::Manifest(const std::string& dspBinary, const std::string& uiBinary) {
  std::string t = kPrefixes;
  t += std::string("<") + kPluginUri + ">\n  a lv2:Plugin, lv2:InstrumentPlugin ;\n" +
       "  lv2:binary <" + dspBinary + "> ;\n  rdfs:seeAlso <zelk.ttl> .\n\n";
  t += std::string("<") + kUiUri + ">\n  a ui:X11UI ;\n  ui:binary <" + uiBinary + "> ;\n" +
       "  rdfs:seeAlso <zelk.ttl> .\n";
  for (int p = 0; p < kFactoryPresetCount; ++p) {
    t += "\n" + PresetUri(p) + "\n  a pset:Preset ;\n  lv2:appliesTo <" + kPluginUri +
         "> ;\n  rdfs:seeAlso <presets.ttl> .\n";
  }
  return t;
}

std::string TurtleBundle::Plugin() {
  std::string t = kPrefixes;
  t += std::string("<") + kPluginUri + ">\n";
  t += "  a lv2:InstrumentPlugin, doap:Project ;\n";
  t += "  doap:name \"Zelk\" ;\n";
  t += std::string(
           "  doap:maintainer [ a <http://xmlns.com/foaf/0.1/Person> ; "
           "<http://xmlns.com/foaf/0.1/name> \"") +
       synth::kVendorName + "\" ] ;\n";
  // The version is packed with one byte each for major, minor and micro. LV2 has no major number
  // here, so it goes into the hundreds: 0x010203 gives minor version 102 and micro version 3.
  const int v = synth::kVendorVersion;
  t += "  lv2:minorVersion " + std::to_string(((v >> 16) & 0xFF) * 100 + ((v >> 8) & 0xFF)) +
       " ;\n  lv2:microVersion " + std::to_string(v & 0xFF) + " ;\n";
  t += "  lv2:requiredFeature urid:map ;\n";
  t += "  lv2:optionalFeature opts:options ;\n";
  t += "  lv2:extensionData state:interface ;\n";
  t += std::string("  ui:ui <") + kUiUri + "> ;\n";
  t += "  lv2:port ";
  const LocalInstance fresh;
  // Every control port is followed by a comma, as the event and audio ports continue the same
  // list.
  for (const ParamRow& row : ParamTable())
    t += ControlPort(row, fresh.plug->ParamAt(row.index)->Value()) + " , ";
  const std::string bufferSize = " ;\n    rsz:minimumSize " + std::to_string(kEventOutputBytes);
  t += EventPort("Input", kPortEventsIn, "events_in", "MIDI in",
                 " ;\n    atom:supports midi:MidiEvent, time:Position ;\n"
                 "    lv2:designation lv2:control") +
       " , ";
  t += EventPort("Output", kPortMidiOut, "midi_out", "MIDI out",
                 " ;\n    atom:supports midi:MidiEvent" + bufferSize) +
       " , ";
  t += EventPort("Output", kPortNotify, "notify", "Editor notification", bufferSize) + " , ";
  t += AudioPort(kPortLeft, "out_left", "Left") + " , ";
  t += AudioPort(kPortRight, "out_right", "Right") + " .\n\n";
  t += std::string("<") + kChunkUri + ">\n  a rdf:Property, owl:DatatypeProperty ;\n" +
       "  rdfs:label \"program chunk\" ;\n" +
       "  rdfs:comment \"The program chunk of the VST 2.4 plug-in: the parameter values.\" ;\n" +
       "  rdfs:range xsd:base64Binary .\n\n";
  t += std::string("<") + kUiUri + ">\n  a ui:X11UI ;\n";
  t += "  lv2:requiredFeature urid:map, ui:parent ;\n";
  // The editor has its own fixed view sizes, which the view selector picks.
  t += "  lv2:optionalFeature ui:resize, ui:noUserResize, ui:touch, ui:idleInterface, opts:options "
       ";\n";
  t += "  opts:supportedOption ui:scaleFactor ;\n";
  t += "  lv2:extensionData ui:idleInterface ;\n";
  // The symbol must match the one given to the notify port above, or the host could not tell which
  // port's events to pass to the editor.
  t += std::string("  ui:portNotification [ ui:plugin <") + kPluginUri +
       "> ; lv2:symbol \"notify\" ; ui:protocol atom:eventTransfer ] .\n";
  return t;
}

std::string TurtleBundle::Presets() {
  const LocalInstance instance;
  Lv2Plug* plug = instance.plug.get();
  IStateBlob chunk;
  std::string t = kPrefixes;
  for (int p = 0; p < kFactoryPresetCount; ++p) {
    // Loading comes first, so the chunk and the port values below describe the same program. A
    // host applying both finds the ports agreeing with the restored state at float precision.
    plug->LoadPreset(p);
    plug->SaveHostState(chunk);
    t += PresetUri(p) + "\n  a pset:Preset ;\n  lv2:appliesTo <" + kPluginUri + "> ;\n";
    t += std::string("  rdfs:label ") + Quoted(plug->PresetName(p)) + " ;\n  lv2:port ";
    for (int i = 0; i < kParamCount; ++i) {
      // The last parameter ends the port list with a semicolon, since the state property of the
      // same preset follows.
      t += "[ lv2:symbol \"" + ParamSymbol(i) + "\" ; pset:value " +
           Number(plug->ParamAt(i)->Value()) + " ]" + (i + 1 < kParamCount ? " , " : " ;\n");
    }
    t += std::string("  state:state [ <") + kChunkUri + "> \"" +
         Base64(chunk.Data(), chunk.Size()) + "\"^^xsd:base64Binary ] .\n\n";
  }
  return t;
}

}  // namespace zelk::lv2
