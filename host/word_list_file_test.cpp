#include "word_list_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velmora {
namespace {

class WordListFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() /
      ("velmora-word-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& name, const std::string& content) {
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
};

TEST_F(WordListFileTest, ReadsUpToTheCap) {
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
    const auto file = read_word_list_file(write("list.csv", c.content), 8);
    ASSERT_TRUE(file) << c.content;
    EXPECT_EQ(file->size, c.size) << c.content;
    EXPECT_EQ(std::string(file->bytes.begin(), file->bytes.end()), c.read ? c.content : "") << c.content;
  }
}

TEST_F(WordListFileTest, KeepsBytesThatAreNotText) {
  const std::string bytes("\xEF\xBB\xBF\xFF\x00\r\n", 7);
  const auto file = read_word_list_file(write("odd.csv", bytes));
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(file->bytes.begin(), file->bytes.end()), bytes);
}

TEST_F(WordListFileTest, SaysWhyItCannotRead) {
  const auto missing = read_word_list_file(dir_ / "missing.csv");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
  const auto folder = read_word_list_file(dir_);
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), "it is not a file");
}

}  // namespace
}  // namespace velmora
