/*
 * Asks fontconfig for each font in a table and compares the family it offers with the one wanted,
 * since a match by itself may be a substitute. The search stops at the first font that differs.
 */
#include "tools/skin/FontCheck.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace zelk::skin {

namespace {

struct Required {
  const char* pattern;
  const char* family;
  const char* package;
};

const Required kFonts[] = {
    {"DejaVu Sans:condensed:bold", "DejaVu Sans", "fonts-dejavu-extra"},
    {"DejaVu Sans:bold:oblique", "DejaVu Sans", "fonts-dejavu-extra"},
    {"DejaVu Serif:bold:italic", "DejaVu Serif", "fonts-dejavu-extra"},
    {"DkgHandwriting:bold", "DkgHandwriting", "fonts-dkg-handwriting"},
};

bool Matches(const Required& font) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(font.pattern));
  if (!pattern) return false;
  // Fontconfig expects both substitutions on a pattern before it is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  FcChar8* family = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    // The family string belongs to the match, so it is compared before the match is destroyed.
    ok = std::strcmp(reinterpret_cast<const char*>(family), font.family) == 0;
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return ok;
}

}  // namespace

std::string FontCheck::FirstMissing() {
  for (const Required& font : kFonts) {
    // The text names the package as well, so that the user knows what to install.
    if (!Matches(font)) return std::string(font.pattern) + " (Debian package " + font.package + ")";
  }
  return {};
}

}  // namespace zelk::skin
