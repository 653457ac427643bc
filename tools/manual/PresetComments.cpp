/*
 * Reads source text line by line and pairs each numbered comment with the entry that follows it.
 * Parse holds one pending comment, lets further comment lines extend it, and moves it to the
 * output when an entry's name turns up. On failure the entries accepted so far remain in the
 * output.
 */
#include "tools/manual/PresetComments.h"

#include <cctype>
#include <optional>

namespace zelk::manual {

namespace {

// "// 12: text" gives 12 and the text.
std::optional<PresetComment> CommentStart(const std::string& line) {
  if (line.rfind("// ", 0) != 0) return std::nullopt;
  std::size_t pos = 3;
  int slot = 0;
  while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])))
    slot = slot * 10 + (line[pos++] - '0');
  // Needs at least one digit, then a colon and a space. In "// 12: text" the digits end at
  // position 5 and the text starts at 7.
  if (pos == 3 || line.compare(pos, 2, ": ") != 0) return std::nullopt;
  return PresetComment{slot, "", line.substr(pos + 2)};
}

// The name of an entry line {"Name", ...}.
std::optional<std::string> EntryName(const std::string& line) {
  // Matches only at the start of the line, so an indented entry is not seen.
  if (line.rfind("{\"", 0) != 0) return std::nullopt;
  const std::size_t end = line.find('"', 2);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(2, end - 2);
}

}  // namespace

bool PresetComments::Parse(std::istream& in, std::vector<PresetComment>& out, std::string& error) {
  out.clear();
  std::optional<PresetComment> pending;
  bool inComment = false;
  std::string line;
  while (std::getline(in, line)) {
    if (auto start = CommentStart(line)) {
      pending = start;
      inComment = true;
    } else if (inComment && line.rfind("//", 0) == 0) {
      // Strips slashes and blanks from the front; a bare "//" line adds nothing.
      const std::size_t from = line.find_first_not_of("/ ");
      if (pending && from != std::string::npos) pending->text += " " + line.substr(from);
    } else if (auto name = EntryName(line)) {
      inComment = false;
      // The number of entries accepted so far is this entry's slot.
      const int slot = static_cast<int>(out.size());
      if (!pending) {
        error = "the entry \"" + *name + "\" in slot " + std::to_string(slot) + " has no comment";
        return false;
      }
      if (pending->slot != slot) {
        error = "the comment of \"" + *name + "\" is numbered " + std::to_string(pending->slot) +
                ", its slot is " + std::to_string(slot);
        return false;
      }
      pending->name = *name;
      out.push_back(*pending);
      // Without this the next entry could pass as commented with this one's text.
      pending.reset();
    } else {
      // Ends the continuation but keeps the pending comment, so other lines may stand between it
      // and its entry.
      inComment = false;
    }
  }
  return true;
}

// A period ends the sentence only before a space and a capital: "Approx. 3 s. Stored low" gives
// "Approx. 3 s.". Without such a place the whole text comes back.
std::string PresetComments::FirstSentence(const std::string& text) {
  for (std::size_t pos = text.find(". "); pos != std::string::npos; pos = text.find(". ", pos + 1))
    if (pos + 2 < text.size() && std::isupper(static_cast<unsigned char>(text[pos + 2])))
      return text.substr(0, pos + 1);
  return text;
}

}  // namespace zelk::manual
