/*
 * Writes the factory bank as one Markdown table, joining each preset with the source comment at
 * the same position. Both the counts and the names are checked before the first output, so a
 * mismatch leaves the stream untouched.
 */
#include "tools/manual/SoundList.h"

#include "synth/PresetRegister.h"

using zelk::synth::PresetRegister;

namespace zelk::manual {

namespace {

// Table cells hold no pipe of their own.
std::string Cell(const std::string& text) {
  // A bare pipe would start a new column, so "a|b" becomes "a\|b".
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Neither argument is copied: the bank's array and the comment vector must outlive this object.
SoundList::SoundList(std::span<const FactoryPreset> bank,
                     const std::vector<PresetComment>& comments)
    : mBank(bank), mComments(comments) {}

bool SoundList::Write(std::ostream& out, std::string& error) const {
  if (mComments.size() != mBank.size()) {
    error = "the bank has " + std::to_string(mBank.size()) + " presets, its source comments " +
            std::to_string(mComments.size());
    return false;
  }
  for (std::size_t i = 0; i < mBank.size(); ++i) {
    // Equal counts do not prove equal order; comparing names slot by slot catches swapped or
    // renamed entries.
    if (mComments[i].name != mBank[i].name) {
      error = "slot " + std::to_string(i) + " holds \"" + mBank[i].name +
              "\", its source entry is \"" + mComments[i].name + "\"";
      return false;
    }
  }
  out << "| Program | Name | Register | Character |\n"
      << "|---:|:----------|:----------|:------------------------------------|\n";
  for (std::size_t i = 0; i < mBank.size(); ++i)
    out << "| " << i << " | " << Cell(mBank[i].name) << " | "
        << Cell(PresetRegister::Of(StoredValues(mBank[i])).Text()) << " | "
        << Cell(PresetComments::FirstSentence(mComments[i].text)) << " |\n";
  out << "\n";
  return true;
}

}  // namespace zelk::manual
