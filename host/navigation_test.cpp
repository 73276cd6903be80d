#include "navigation.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Navigation, StaysInsideTheProgram) {
  struct Case {
    const char* uri;
    bool allowed;
    bool allowed_in_dev;
  } cases[] = {
      {"velmora://app/", true, true},
      {"velmora://app/game/car/", true, true},
      {"velmora://app", true, true},
      {"velmora://app?x", true, true},
      {"velmora://apple/", false, false},
      {"velmora://other/", false, false},
      {"https://example.com/", false, false},
      {"file:///etc/passwd", false, false},
      {"http://localhost:3000/game/", false, true},
      {"http://localhost:30001/", false, false},
      {"about:blank", true, true},
      {"javascript:alert(1)", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(navigation_allowed(c.uri, "velmora://app"), c.allowed) << c.uri;
    EXPECT_EQ(navigation_allowed(c.uri, "velmora://app", "http://localhost:3000/"), c.allowed_in_dev) << c.uri;
  }
}

}  // namespace
}  // namespace velmora
