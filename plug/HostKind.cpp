/*
 * Recognises the host by searching its lowercased product name for known substrings.
 */
#include "plug/HostKind.h"

#include <cctype>
#include <cstring>

namespace zelk::plug {

HostKind LookUpHost(const char* productName) {
  static const struct {
    const char* substring;
    HostKind kind;
  } kHosts[] = {
      {"cubase", kHostCubase},     {"reaper", kHostReaper},         {"nuendo", kHostNuendo},
      {"cakewalk", kHostSonar},    {"samplitude", kHostSamplitude}, {"fruity", kHostFL},
      {"live", kHostAbletonLive},  {"melodyne", kHostMelodyne},     {"vstmanlib", kHostVSTScanner},
      {"aulab", kHostAULab},       {"forte", kHostForte},           {"chainer", kHostChainer},
      {"audition", kHostAudition}, {"orion", kHostOrion},           {"sawstudio", kHostSAWStudio},
  };
  if (!productName) return kHostUninit;
  char lower[256];
  std::size_t n = 0;
  // Stops at 255 characters, leaving room for the terminator.
  for (; n < sizeof lower - 1 && productName[n]; ++n) {
    // The cast matters for non-ASCII bytes: tolower is undefined for negative values other than
    // EOF.
    lower[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(productName[n])));
  }
  lower[n] = 0;
  // Table order decides: a name with both "live" and "forte" gives kHostAbletonLive. New
  // substrings must be lowercase to match.
  for (const auto& host : kHosts) {
    if (std::strstr(lower, host.substring)) return host.kind;
  }
  return kHostUninit;
}

}  // namespace zelk::plug
