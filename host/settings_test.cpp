#include "settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace velmora {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() /
      ("velmora-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& content) {
    auto path = dir_ / "settings.ini";
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SettingsTest, LivesInTheProgramsFolderOfTheConfigDirectory) {
  EXPECT_EQ(Settings::file_in("/home/a/.config", "org.example.App"),
            std::filesystem::path("/home/a/.config/org.example.App/settings.ini"));
}

TEST_F(SettingsTest, ReadsTheStoredZoomOrNothing) {
  struct Case {
    const char* content;
    std::optional<double> zoom;
  } cases[] = {
      {"[View]\nZoom=1.25\n", 1.25},
      {"[View]\nZoom=2\n", 2.0},
      {"[View]\nZoom=big\n", std::nullopt},
      {"[View]\n", std::nullopt},
      {"[Window]\nZoom=1.5\n", std::nullopt},
      {"not a key file", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Settings(write(c.content)).zoom(), c.zoom) << c.content;
  EXPECT_EQ(Settings(dir_ / "missing.ini").zoom(), std::nullopt);
}

TEST_F(SettingsTest, KeepsTheZoomBesideWhatElseTheFileHolds) {
  Settings settings(write("# kept by hand\n[Window]\nWidth=3\n\n[View]\nZoom=0.8\n"));
  ASSERT_TRUE(settings.set_zoom(1.5));
  EXPECT_EQ(settings.zoom(), 1.5);
  const std::string text = read(settings.file());
  EXPECT_NE(text.find("# kept by hand"), std::string::npos) << text;
  EXPECT_NE(text.find("Width=3"), std::string::npos) << text;
}

TEST_F(SettingsTest, SetsAsideAFileItCannotReadBeforeWritingAFreshOne) {
  const std::string nonsense = "Zoom=1.5\n\xff\xfe[[[not a key file";
  Settings settings(write(nonsense));
  EXPECT_EQ(settings.zoom(), std::nullopt);
  ASSERT_TRUE(settings.set_zoom(1.25));
  EXPECT_EQ(settings.zoom(), 1.25);
  EXPECT_EQ(read(settings.set_aside_file()), nonsense);
  EXPECT_EQ(settings.set_aside_file(), dir_ / "settings.ini.unreadable");

  // A file that reads, whatever its values, is kept in place.
  Settings readable(write("[View]\nZoom=big\n[Window]\nWidth=3\n"));
  std::filesystem::remove(readable.set_aside_file());
  ASSERT_TRUE(readable.set_zoom(0.9));
  EXPECT_FALSE(std::filesystem::exists(readable.set_aside_file()));
  EXPECT_NE(read(readable.file()).find("Width=3"), std::string::npos);
}

TEST_F(SettingsTest, MakesItsFolderAndSaysWhenItCannotWrite) {
  Settings fresh(Settings::file_in(dir_ / "config", "org.example.App"));
  ASSERT_TRUE(fresh.set_zoom(0.9));
  EXPECT_EQ(Settings(dir_ / "config" / "org.example.App" / "settings.ini").zoom(), 0.9);

  const auto blocked = write("a file where the folder should be");
  Settings beneath(blocked / "settings.ini");
  EXPECT_FALSE(beneath.set_zoom(1.1));
  EXPECT_EQ(beneath.zoom(), std::nullopt);
}

}  // namespace
}  // namespace velmora
