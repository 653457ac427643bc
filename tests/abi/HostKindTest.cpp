/*
 * Checks how the product name a host reports is mapped to a HostKind, including names that are
 * unknown, empty or null.
 */
#include "plug/HostKind.h"

#include <gtest/gtest.h>

using zelk::plug::HostKind;
using zelk::plug::kHostAbletonLive;
using zelk::plug::kHostAudition;
using zelk::plug::kHostCubase;
using zelk::plug::kHostReaper;
using zelk::plug::kHostSAWStudio;
using zelk::plug::kHostUninit;
using zelk::plug::LookUpHost;

namespace zelk {

TEST(HostKind, ProductNamesInTableOrder) {
  struct Case {
    const char* name;
    HostKind kind;
  };
  // Case is ignored and a name may sit inside a longer text. "live cubase" gives kHostCubase
  // although "live" comes first.
  const Case cases[] = {
      {"REAPER", kHostReaper},
      {"Cubase LE", kHostCubase},
      {"Ableton Live", kHostAbletonLive},
      {"", kHostUninit},
      {"live cubase", kHostCubase},
      {"Adobe Audition", kHostAudition},
      {"SAWStudio", kHostSAWStudio},
      {"zelk-render", kHostUninit},
      {nullptr, kHostUninit},
  };
  for (const Case& c : cases) EXPECT_EQ(LookUpHost(c.name), c.kind) << (c.name ? c.name : "null");
}

}  // namespace zelk
