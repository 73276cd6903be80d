#include "zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora {
namespace {

TEST(Zoom, StepsInAndOutBetween80And200Percent) {
  struct Case {
    double level;
    double in;
    double out;
  } cases[] = {
      {1.0, 1.1, 0.9}, {0.9, 1.0, 0.8},  {1.1, 1.25, 1.0},      {1.25, 1.5, 1.1}, {1.75, 2.0, 1.5}, {2.0, 2.0, 1.75},
      {0.8, 0.9, 0.8}, {1.2, 1.25, 1.1}, {1.2500001, 1.5, 1.1}, {0.5, 0.8, 0.8},  {3.0, 2.0, 2.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(zoom_in(c.level), c.in) << c.level;
    EXPECT_DOUBLE_EQ(zoom_out(c.level), c.out) << c.level;
  }
}

TEST(Zoom, StoredLevelKeptOnlyInRange) {
  EXPECT_EQ(stored_zoom(1.5), 1.5);
  EXPECT_EQ(stored_zoom(0.8), 0.8);
  EXPECT_EQ(stored_zoom(2.0), 2.0);
  EXPECT_EQ(stored_zoom(std::nullopt), std::nullopt);
  EXPECT_EQ(stored_zoom(0.0), std::nullopt);
  EXPECT_EQ(stored_zoom(-1.0), std::nullopt);
  EXPECT_EQ(stored_zoom(2.5), std::nullopt);
  EXPECT_EQ(stored_zoom(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(stored_zoom(std::numeric_limits<double>::infinity()), std::nullopt);
}

}  // namespace
}  // namespace velmora
