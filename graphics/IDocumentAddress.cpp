#include "graphics/IDocumentAddress.h"

#include <cctype>

namespace zelk::graphics {

bool IsNetworkAddress(const char* target) {
  if (!target || !std::isalpha(static_cast<unsigned char>(target[0]))) return false;
  const char* p = target + 1;
  while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.') ++p;
  // One letter before the colon is a drive, not a scheme.
  if (*p != ':' || p - target < 2) return false;
  // Only a four-letter scheme can be file, so mailto with 6 letters is accepted here.
  if (p - target != 4) return true;
  const char file[] = "file";
  for (int i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(target[i])) != file[i]) return true;
  }
  return false;
}

}  // namespace zelk::graphics
