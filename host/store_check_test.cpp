#include "store_check.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

namespace velmora {
namespace {

constexpr std::size_t kPage = 4096;

class StoreCheckTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("velmora-stores-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A database file of `pages` pages of 4096 bytes, its header counting `counted`, cut to `bytes`.
  std::filesystem::path database(const std::filesystem::path& folder, std::uint32_t counted, std::size_t bytes) {
    std::filesystem::create_directories(folder);
    std::string content(bytes, '\0');
    const std::string magic = std::string("SQLite format 3") + '\0';
    content.replace(0, std::min(bytes, magic.size()), magic.substr(0, std::min(bytes, magic.size())));
    auto put = [&](std::size_t at, std::uint32_t value, int size) {
      for (int i = size - 1; i >= 0 && at + i < bytes; --i, value >>= 8)
        content[at + i] = static_cast<char>(value & 0xff);
    };
    put(16, 4096, 2);
    put(24, 7, 4);
    put(28, counted, 4);
    put(92, 7, 4);
    auto file = folder / "IndexedDB.sqlite3";
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
};

TEST_F(StoreCheckTest, TellsAWholeDatabaseFileFromOneCutShortOrWrittenOver) {
  EXPECT_TRUE(sqlite_file_whole(database(dir_ / "whole", 3, 3 * kPage)));
  EXPECT_FALSE(sqlite_file_whole(database(dir_ / "cut", 3, 2 * kPage)));
  EXPECT_FALSE(sqlite_file_whole(database(dir_ / "header", 3, 60)));
  const auto garbage = dir_ / "garbage" / "IndexedDB.sqlite3";
  std::filesystem::create_directories(garbage.parent_path());
  std::ofstream(garbage, std::ios::binary) << std::string(3 * kPage, 'x');
  EXPECT_FALSE(sqlite_file_whole(garbage));
  EXPECT_FALSE(sqlite_file_whole(dir_ / "missing"));
}

TEST_F(StoreCheckTest, MovesTheFolderOfEachDamagedDatabaseAsideAndLeavesTheRest) {
  const auto root = dir_ / "indexeddb" / "v1" / "velmora_app_0";
  database(root / "SOUND", 2, 2 * kPage);
  database(root / "CUT", 5, kPage);
  std::filesystem::create_directories(root / "CUT.damaged");  // set aside by an earlier run
  EXPECT_EQ(set_aside_damaged_databases(dir_ / "indexeddb"), 1);
  EXPECT_TRUE(std::filesystem::exists(root / "SOUND" / "IndexedDB.sqlite3"));
  EXPECT_FALSE(std::filesystem::exists(root / "CUT"));
  EXPECT_EQ(std::filesystem::file_size(root / "CUT.damaged-2" / "IndexedDB.sqlite3"), 4096u);
  EXPECT_EQ(set_aside_damaged_databases(dir_ / "indexeddb"), 0);
  EXPECT_EQ(set_aside_damaged_databases(dir_ / "nothing-here"), 0);
}

}  // namespace
}  // namespace velmora
