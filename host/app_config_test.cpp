// The configuration each program is built with, linked exactly as that program links it:
// only test builds let WebDriver drive the program, and no build loads pages from elsewhere.

#include "app_config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(AppConfig, AutomationOnlyInTestBuilds) {
  const std::map<std::string, bool> automation = {
      {"velmora-typing-tutor", false},
      {"velmora-typing-tutor-test", true},
      {"velmora-floor", true},
      {"velmora-typing-tutor-test-damaged-page", true},
      {"velmora-typing-tutor-test-nowordlist", true},
      {"velmora-typing-tutor-test-damaged-home", true},
  };
  const auto config = velmora::build_app_config();
  ASSERT_TRUE(config) << config.error();
  ASSERT_TRUE(automation.contains(VELMORA_PROGRAM)) << VELMORA_PROGRAM;
  EXPECT_EQ(config->automation_allowed, automation.at(VELMORA_PROGRAM)) << VELMORA_PROGRAM;
}

TEST(AppConfig, PagesFromTheProgramItself) {
  const auto config = velmora::build_app_config();
  ASSERT_TRUE(config) << config.error();
#ifndef VELMORA_DEV_SERVER
  EXPECT_FALSE(config->dev_server_url.has_value());
#endif
  EXPECT_EQ(config->origin(), "velmora://app");
}

}  // namespace
