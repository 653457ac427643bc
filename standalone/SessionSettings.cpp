/*
 * Turns the session's settings into text and back by way of one table, kKeys, in which each key
 * has its reader and its writer. Format runs the writers in table order. Parse cuts the text into
 * lines, finds the key of each and gives the value to its reader, stopping at the first line it
 * cannot take. A new setting needs a row in the table and a field in SessionSettings.
 */
#include "standalone/SessionSettings.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace zelk::standalone {

namespace {

constexpr int kMaxRate = 384000;
constexpr int kMaxBuffer = 8192;

struct SystemName {
  AudioSystem system;
  const char* name;
};
constexpr SystemName kSystemNames[] = {
    {AudioSystem::kAuto, "auto"}, {AudioSystem::kJack, "jack"}, {AudioSystem::kAlsa, "alsa"}};

// Carriage returns count as blanks, so lines ending in CR LF read like any other. A text of blanks
// alone gives an empty one.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseCount(const std::string& text, int high, int* out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is checked as well:
  // "48000" passes, "48k" does not. Empty text and numbers too large for an int come back as
  // errors. 0 is accepted, and *out is written only on success.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > high)
    return false;
  *out = value;
  return true;
}

bool ParseYesNo(const std::string& text, bool* out) {
  // Matches exactly: "Yes" or "true" is refused.
  if (text != "yes" && text != "no") return false;
  *out = text == "yes";
  return true;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// One row per key: how its value is read into the settings and written from them. A key that
// repeats (midi-in) adds a value each time.
struct Key {
  const char* name;
  // Gets the value already trimmed; false makes Parse refuse the whole text.
  std::function<bool(const std::string&, SessionSettings&)> read;
  // May write no line, as view does when none is kept, or several, as midi-in does.
  std::function<void(const SessionSettings&, std::ostream&, const char*)> write;
};

const Key kKeys[] = {
    {"audio",
     [](const std::string& v, SessionSettings& s) {
       for (const SystemName& n : kSystemNames) {
         if (v == n.name) {
           s.audio.system = n.system;
           return true;
         }
       }
       return false;
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       for (const SystemName& n : kSystemNames) {
         if (n.system == s.audio.system) out << key << " = " << n.name << '\n';
       }
     }},
    {"device",
     [](const std::string& v, SessionSettings& s) {
       // An empty value is accepted, since the writer puts out "device = " when no device is
       // named.
       s.audio.device = v;
       return true;
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       out << key << " = " << s.audio.device << '\n';
     }},
    {"rate",
     [](const std::string& v, SessionSettings& s) {
       return ParseCount(v, kMaxRate, &s.audio.sampleRate);
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       out << key << " = " << s.audio.sampleRate << '\n';
     }},
    {"buffer",
     [](const std::string& v, SessionSettings& s) {
       return ParseCount(v, kMaxBuffer, &s.audio.bufferFrames);
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       out << key << " = " << s.audio.bufferFrames << '\n';
     }},
    {"midi-in",
     [](const std::string& v, SessionSettings& s) {
       if (v.empty()) return false;
       s.audio.midiInputs.push_back(v);
       return true;
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       for (const std::string& port : s.audio.midiInputs) out << key << " = " << port << '\n';
     }},
    {"view",
     [](const std::string& v, SessionSettings& s) {
       int percent = 0;
       // The limit of 1000 only bounds the number; ViewSizeOfPercent then decides whether it is a
       // view, and runs only if the number could be read.
       s.viewKept = ParseCount(v, 1000, &percent) && ViewSizeOfPercent(percent, s.view);
       return s.viewKept;
     },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       if (s.viewKept) out << key << " = " << InfoOf(s.view).percent << '\n';
     }},
    {"keyboard",
     [](const std::string& v, SessionSettings& s) { return ParseYesNo(v, &s.keyboard); },
     [](const SessionSettings& s, std::ostream& out, const char* key) {
       out << key << " = " << YesNo(s.keyboard) << '\n';
     }},
};

}  // namespace

std::string SessionSettings::Format() const {
  std::ostringstream out;
  out << "# Zelk's settings, written when it closes.\n";
  for (const Key& key : kKeys) key.write(*this, out, key.name);
  return out.str();
}

bool SessionSettings::Parse(const std::string& text, SessionSettings* out, std::string* reason) {
  // Lines are read into a fresh object that replaces *out only at the end. A refusal thus leaves
  // *out as it was, and a key the text does not mention gets its default, not the value *out had.
  SessionSettings read;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Comments are cut off before trimming, so a line holding only a comment is skipped, though it
    // still counts in the line number.
    const std::string content = Trimmed(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const auto equals = content.find('=');
    const std::string name = Trimmed(content.substr(0, equals));
    const Key* key = nullptr;
    for (const Key& candidate : kKeys) {
      // A line without '=' matches no key, even if it reads "keyboard". Past this search equals is
      // therefore a real position, and the value starts after the first '=': "midi-in = a=b" gives
      // "a=b".
      if (equals != std::string::npos && name == candidate.name) key = &candidate;
    }
    const std::string where = "line " + std::to_string(number);
    if (!key) {
      *reason = where + " is not a setting";
      return false;
    }
    if (!key->read(Trimmed(content.substr(equals + 1)), read)) {
      *reason = where + " has a value " + name + " cannot take";
      return false;
    }
  }
  *out = std::move(read);
  return true;
}

}  // namespace zelk::standalone
