#include "import_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velmora {
namespace {

class ImportFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("velmora-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& name, const std::string& content) {
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
};

TEST_F(ImportFileTest, ReadsUpToTheCap) {
  struct Case {
    std::string content;
    std::uintmax_t size;
    bool read;
  } cases[] = {
      {"", 0, true},
      {"Karen\n", 6, true},
      {"12345678", 8, true},    // exactly the cap
      {"123456789", 9, false},  // one byte over: the size, no bytes
      {std::string(100, 'x'), 100, false},
  };
  for (const auto& c : cases) {
    const auto file = read_import_file(write("list.csv", c.content), 8);
    ASSERT_TRUE(file) << c.content;
    EXPECT_EQ(file->size, c.size) << c.content;
    EXPECT_EQ(std::string(file->bytes.begin(), file->bytes.end()), c.read ? c.content : "") << c.content;
  }
}

// Each kind is read under its own cap: a text may be a document with pictures, larger than any
// word list, and a file past the cap arrives as its size alone.
TEST_F(ImportFileTest, EachKindReadsUpToItsOwnCap) {
  struct Case {
    ImportKind kind;
    std::uintmax_t size;
    bool read;
  } cases[] = {
      {ImportKind::word_list, kMaxWordListBytes, true},       // the largest list
      {ImportKind::word_list, kMaxWordListBytes + 1, false},  // a byte more
      {ImportKind::text, kMaxWordListBytes + 1, true},        // a document past any list
      {ImportKind::text, kMaxTextImportBytes, true},          // the largest document
      {ImportKind::text, kMaxTextImportBytes + 1, false},
  };
  for (const auto& c : cases) {
    const auto file = read_import_file(write("chosen.txt", std::string(c.size, 'x')), c.kind);
    ASSERT_TRUE(file) << c.size;
    EXPECT_EQ(file->size, c.size) << c.size;
    EXPECT_EQ(file->bytes.size(), c.read ? c.size : 0) << c.size;
  }
}

TEST_F(ImportFileTest, KeepsBytesThatAreNotText) {
  const std::string bytes("\xEF\xBB\xBF\xFF\x00\r\n", 7);
  const auto file = read_import_file(write("odd.csv", bytes), ImportKind::word_list);
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(file->bytes.begin(), file->bytes.end()), bytes);
}

TEST_F(ImportFileTest, SaysWhyItCannotRead) {
  const auto missing = read_import_file(dir_ / "missing.csv", ImportKind::word_list);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
  const auto folder = read_import_file(dir_, ImportKind::text);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), "it is not a file");
}

}  // namespace
}  // namespace velmora
