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
      {"blob:velmora://app/1b4e28ba-2fa1-11d2-883f-0016d3cca427", true, true},
      {"blob:velmora://apple/1b4e28ba", false, false},
      {"blob:https://example.com/1b4e28ba", false, false},
      {"data:text/csv,moon", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(navigation_allowed(c.uri, "velmora://app"), c.allowed) << c.uri;
    EXPECT_EQ(navigation_allowed(c.uri, "velmora://app", "http://localhost:3000/"), c.allowed_in_dev) << c.uri;
  }
}

}  // namespace
}  // namespace velmora
