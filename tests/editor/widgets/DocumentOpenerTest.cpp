/*
 * Checks how documents are handed to the desktop's opener and which targets need a network. The
 * fixture puts a small script named xdg-open on an otherwise empty PATH, and the script writes its
 * argument count and first argument to a file. Since the opener runs on its own, the tests poll
 * for that file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "graphics/IDocumentAddress.h"
#include "graphics/x11/DocumentOpener.h"

using zelk::graphics::DocumentOpener;
using zelk::graphics::IsNetworkAddress;

namespace zelk {

namespace {

TEST(DocumentAddress, OnlySchemesOtherThanFileNeedTheNetwork) {
  struct Case {
    const char* target;
    bool address;
  };
  // A scheme may contain a plus sign but not start with a digit, and file is recognised in either
  // case. A single letter before the colon is taken as a drive, not a scheme.
  const Case cases[] = {
      {"http://example.org/manual", true},
      {"https:x", true},
      {"mailto:a@b", true},
      {"svn+ssh://host", true},
      {"file:///tmp/a.pdf", false},
      {"FILE:/tmp/a", false},
      {"/usr/share/doc/Zelk_manual.pdf", false},
      {"C:\\Zelk\\Zelk_manual.pdf", false},
      {"manual.pdf", false},
      {"1http://x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNetworkAddress(c.target), c.address) << c.target;
  EXPECT_FALSE(IsNetworkAddress(nullptr));
}

// A stand-in opener on PATH that writes down the arguments it got.
class FakeOpener : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/zelk-opener-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    const std::string script = dir + "/xdg-open";
    // The script writes to got.tmp and then renames it, so a reader that finds got sees the whole
    // text. mv needs its full path because PATH holds just this directory.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir << "/got.tmp\"\n"
                          << "/bin/mv \"" << dir << "/got.tmp\" \"" << dir << "/got\"\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", dir.c_str(), 1);
  }
  void TearDown() override {
    // PATH must be restored first, or the shell below could not find rm.
    setenv("PATH", savedPath.c_str(), 1);
    std::system(("rm -rf '" + dir + "'").c_str());
  }

  // What the opener received, waiting for it a little since it is not waited for.
  std::string Received() {
    // Waits at most about two seconds: 200 tries, 10 ms apart.
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir + "/got");
      if (in) {
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(nothing)";
  }

  std::string dir;
  std::string savedPath;
};

TEST_F(FakeOpener, LocalFileOpensWithoutANetworkAsOneArgument) {
  const std::string file = dir + "/Zelk manual; $(touch pwned) 'x'.pdf";
  std::ofstream(file) << "%PDF";
  ASSERT_TRUE(DocumentOpener::Open(file.c_str()));
  // The count of 1 shows that the spaces and quotes did not split the name, and the rest that it
  // arrived unchanged.
  EXPECT_EQ(Received(), "1|" + file);
  EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
}

TEST_F(FakeOpener, MissingLocalFileFails) {
  EXPECT_FALSE(DocumentOpener::Open((dir + "/absent.pdf").c_str()));
  EXPECT_FALSE(DocumentOpener::Open(""));
  EXPECT_FALSE(DocumentOpener::Open(nullptr));
}

TEST_F(FakeOpener, AddressNeedsANetwork) {
  const bool opened = DocumentOpener::Open("https://example.org/");
  // The expected result depends on the machine running the test, so the opener's output is read
  // only after a successful call.
  EXPECT_EQ(opened, DocumentOpener::HasNetwork());
  if (opened) {
    EXPECT_EQ(Received(), "1|https://example.org/");
  }
}

TEST_F(FakeOpener, NoOpenerOnThePathFails) {
  const std::string file = dir + "/a.pdf";
  // The file exists, so the failure comes from the search for the opener.
  std::ofstream(file) << "%PDF";
  setenv("PATH", "/nonexistent-zelk", 1);
  EXPECT_FALSE(DocumentOpener::Open(file.c_str()));
}

}  // namespace

}  // namespace zelk
