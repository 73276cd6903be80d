#include "packer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "asset_store.h"
#include "asset_table.h"

namespace velmora {
namespace {

pack::Files generated_files(std::size_t n) {
  pack::Files files{{"/index.html", "<!doctype html>home"}};
  for (std::size_t i = 1; i < n; ++i)
    files["/dir" + std::to_string(i % 7) + "/file-" + std::to_string(i) + ".txt"] = "content " + std::to_string(i % 5);
  return files;
}

TEST(Packer, EveryKeyFoundAndAbsentKeysAbsentAtManySizes) {
  for (std::size_t n : {1u, 2u, 3u, 7u, 64u, 100u, 257u, 1000u, 4000u}) {
    const auto files = generated_files(n);
    auto blob = pack::build_table(files, {.quality = 0});
    ASSERT_TRUE(blob.ok()) << n;
    auto table = AssetTable::open(*blob);
    ASSERT_TRUE(table.ok()) << n;
    EXPECT_EQ(table->key_count(), files.size());
    for (const auto& [key, data] : files) {
      const auto stream = table->find(key);
      ASSERT_TRUE(stream.has_value()) << key;
      const auto body = decompress(*stream);
      ASSERT_TRUE(body.ok()) << key;
      EXPECT_EQ(std::string(body->begin(), body->end()), data) << key;
    }
    for (const char* absent : {"", "/", "/index.htm", "/INDEX.html", "/dir1/file-1.txt/", "/missing"})
      EXPECT_FALSE(table->find(absent).has_value()) << n << " " << absent;
  }
}

TEST(Packer, StoresIdenticalContentsOnce) {
  pack::Stats stats;
  auto blob = pack::build_table(generated_files(100), {.quality = 0}, &stats);
  ASSERT_TRUE(blob.ok());
  EXPECT_EQ(stats.keys, 100u);
  EXPECT_EQ(stats.streams, 6u);  // the home page and five distinct contents
}

TEST(Packer, IsDeterministic) {
  const auto files = generated_files(300);
  EXPECT_EQ(*pack::build_table(files), *pack::build_table(files));
}

TEST(Packer, RefusesATableWithoutTheHomePage) {
  auto blob = pack::build_table({{"/other.html", "x"}});
  ASSERT_FALSE(blob.ok());
  EXPECT_NE(blob.error().find("/index.html"), std::string::npos);
  EXPECT_FALSE(pack::build_table({}).ok());
}

TEST(Packer, ReadsAFolderWithSlashKeys) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("velmora-pack-test-" + std::to_string(::getpid()));
  fs::create_directories(dir / "game" / "car");
  std::ofstream(dir / "index.html") << "home";
  std::ofstream(dir / "game" / "car" / "index.html") << "car";
  auto files = pack::read_folder(dir);
  fs::remove_all(dir);
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(*files, (pack::Files{{"/game/car/index.html", "car"}, {"/index.html", "home"}}));
  EXPECT_FALSE(pack::read_folder(dir).ok());
}

}  // namespace
}  // namespace velmora
