#include "class_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "class_folder_writer.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ClassFolderTest : public ::testing::Test {
 protected:
  // The class folder sits in a room of its own, so that anything written beside it shows.
  fs::path room_ = fs::temp_directory_path() /
                   ("velmora-class-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path folder_ = room_ / "class";
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(room_); }

  // Every file under the room, by its path from there.
  [[nodiscard]] std::set<std::string> everything() const {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(room_))
      found.insert(fs::relative(entry.path(), room_).string());
    return found;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }
};

const std::string kSuffix(kProgressFileSuffix);

TEST_F(ClassFolderTest, NamesEveryLearnersFileInsideTheFolder) {
  const std::string two_hundred(200, 'a');
  const std::string karen = "\u1014\u1031\u102C\u103A\u1015\u102B";  // a Karen name
  struct Case {
    std::string name;
    std::string safe;
  } cases[] = {
      {"Naw Paw", "Naw Paw"},
      {"../x", "_x"},
      {"../../../etc/passwd", "_.._.._etc_passwd"},
      {"/etc/passwd", "_etc_passwd"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"CON", "_CON"},
      {"nul", "_nul"},
      {"Com1", "_Com1"},
      {"LPT9.txt", "_LPT9.txt"},
      {"Conrad", "Conrad"},
      {two_hundred, std::string(kMaxNameBytes, 'a')},
      {karen, karen},
      // Cut at a whole character: 26 Karen letters of 3 bytes fill 78 bytes; the 27th does not fit.
      {[] {
         std::string s;
         for (int i = 0; i < 30; ++i) s += "\u1000";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 26; ++i) s += "\u1000";
         return s;
       }()},
      {"..", "Learner"},
      {".hidden", "hidden"},
      {"  Saw   Htoo . ", "Saw Htoo"},
      {"", "Learner"},
      {std::string("tab\there\nnew\0nul", 16), "tab_here_new_nul"},
      {"\u202Egnp.exe", "_gnp.exe"},  // a right-to-left override
      {"zero\u200Bwidth", "zero_width"},
      {"bad \xff\xfe bytes \xc0\xaf", "bad __ bytes __"},
      {"\xed\xa0\x80 surrogate", "___ surrogate"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(safe_name(c.name), c.safe) << c.name;
    const auto name = progress_file_name(c.name, "learner-1", "0123456789abcdef");
    ASSERT_TRUE(name) << c.name;
    EXPECT_EQ(*name, c.safe + " learner-1 0123456789abcdef" + kSuffix);
    EXPECT_TRUE(is_progress_file_name(*name)) << *name;
    EXPECT_LE(name->size(), 255U);
    ASSERT_TRUE(write_atomically(folder_, *name, "{}")) << c.name;
    EXPECT_EQ(read(folder_ / *name), "{}");
    EXPECT_EQ(fs::path(*name).filename().string(), *name);
  }
  // Nothing outside the folder, nothing but the files named, nothing left half-made.
  for (const std::string& found : everything()) {
    EXPECT_TRUE(found == "class" || (found.starts_with("class/") && found.ends_with(kSuffix))) << found;
  }
}

TEST_F(ClassFolderTest, TakesIdsOnlyAsTheProgramMakesThem) {
  EXPECT_TRUE(progress_file_name("a", "lq2x8k1-3-1x9f2k", "0123456789abcdef"));
  EXPECT_TRUE(progress_file_name("a", std::string(kMaxIdBytes, 'x'), "m"));
  for (const std::string& bad :
       std::vector<std::string>{"", "../x", "a/b", "a b", "x.json", "\u1000", std::string(kMaxIdBytes + 1, 'x')}) {
    EXPECT_FALSE(progress_file_name("a", bad, "m")) << bad;
    EXPECT_FALSE(progress_file_name("a", "learner-1", bad)) << bad;
  }
}

TEST_F(ClassFolderTest, WritesWholeOrNotAtAllAndOnlyIntoAFolderThatIsThere) {
  const std::string name = "Naw learner-1 m" + kSuffix;
  ASSERT_TRUE(write_atomically(folder_, name, "first"));
  ASSERT_TRUE(write_atomically(folder_, name, std::string(100000, 'x')));
  EXPECT_EQ(read(folder_ / name), std::string(100000, 'x'));
  EXPECT_EQ(everything(), (std::set<std::string>{"class", "class/" + name}));

  // A name that is not a plain progress file's is never written.
  for (const std::string& bad : std::vector<std::string>{"../x" + kSuffix, "a/b" + kSuffix, ".x" + kSuffix, "x.json"})
    EXPECT_FALSE(write_atomically(folder_, bad, "x")) << bad;

  // A stick pulled out: the folder is gone, and it is not made again.
  fs::remove_all(folder_);
  const auto gone = write_atomically(folder_, name, "x");
  ASSERT_FALSE(gone);
  EXPECT_NE(gone.error().find("No such file or directory"), std::string::npos) << gone.error();
  EXPECT_EQ(everything(), std::set<std::string>{});
}

TEST_F(ClassFolderTest, ReplacesALinkByTheFileAndNeverWritesThroughIt) {
  const std::string name = "Naw learner-1 m" + kSuffix;
  std::ofstream(room_ / "outside") << "kept";
  fs::create_symlink(room_ / "outside", folder_ / name);
  ASSERT_TRUE(write_atomically(folder_, name, "mine"));
  EXPECT_EQ(read(room_ / "outside"), "kept");
  EXPECT_FALSE(fs::is_symlink(folder_ / name));
  EXPECT_EQ(read(folder_ / name), "mine");
}

TEST_F(ClassFolderTest, KeepsOneFileALearnerAndComputerWhenTheNameChanges) {
  ASSERT_TRUE(write_atomically(folder_, "Naw learner-1 m" + kSuffix, "old"));
  put("Saw learner-1 other" + kSuffix, "another computer's");
  put("Paw learner-2 m" + kSuffix, "another learner's");
  ASSERT_TRUE(write_atomically(folder_, "Naw Paw learner-1 m" + kSuffix, "new"));
  remove_earlier_names(folder_, "Naw Paw learner-1 m" + kSuffix, "learner-1", "m");
  EXPECT_EQ(everything(),
            (std::set<std::string>{"class", "class/Naw Paw learner-1 m" + kSuffix,
                                   "class/Saw learner-1 other" + kSuffix, "class/Paw learner-2 m" + kSuffix}));
}

TEST_F(ClassFolderTest, ListsAndReadsProgressFilesOnly) {
  put("a" + kSuffix, R"({"format":"velmora-progress"})");
  put("b" + kSuffix, "\u1000 Karen text");
  put("c" + kSuffix, std::string("\xff\xfe{", 3));
  put("d" + kSuffix, std::string("{\0}", 3));
  put("e" + kSuffix, std::string(2000, ' '));
  put(".hidden" + kSuffix, "{}");
  put("notes.txt", "{}");
  put(".velmora-0123456789abcdef.tmp", "{half");
  fs::create_directory(folder_ / ("folder" + kSuffix));
  fs::create_symlink(room_ / "outside", folder_ / ("link" + kSuffix));
  ASSERT_EQ(::mkfifo((folder_ / ("pipe" + kSuffix)).c_str(), 0600), 0);

  const auto listed = list_progress_files(folder_);
  ASSERT_TRUE(listed);
  std::vector<std::string> names;
  for (const auto& file : *listed) names.push_back(file.name + ":" + std::to_string(file.size));
  EXPECT_EQ(names, (std::vector<std::string>{"a" + kSuffix + ":29", "b" + kSuffix + ":14", "c" + kSuffix + ":3",
                                             "d" + kSuffix + ":3", "e" + kSuffix + ":2000"}));

  using Problem = ProgressFileBytes::Problem;
  const auto a = read_progress_file(folder_, "a" + kSuffix);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "{\"format\":\"velmora-progress\"}");
  EXPECT_EQ(read_progress_file(folder_, "b" + kSuffix)->problem, Problem::none);
  EXPECT_EQ(read_progress_file(folder_, "c" + kSuffix)->problem, Problem::not_text);
  EXPECT_EQ(read_progress_file(folder_, "d" + kSuffix)->problem, Problem::not_text);
  const auto large = read_progress_file(folder_, "e" + kSuffix, 1999);
  EXPECT_EQ(large->problem, Problem::too_large);
  EXPECT_EQ(large->size, 2000U);
  EXPECT_TRUE(large->text.empty());
  EXPECT_EQ(read_progress_file(folder_, "e" + kSuffix, 2000)->problem, Problem::none);
  // Never through a link, never a pipe (which would wait for a writer), never outside the folder.
  for (const std::string& refused :
       std::vector<std::string>{"link" + kSuffix, "pipe" + kSuffix, "folder" + kSuffix, "../outside", "notes.txt",
                                ".hidden" + kSuffix, "../class/a" + kSuffix})
    EXPECT_FALSE(read_progress_file(folder_, refused)) << refused;
  EXPECT_FALSE(list_progress_files(room_ / "missing"));
}

TEST(Utf8Text, IsTextThePageCanTake) {
  EXPECT_TRUE(is_utf8_text(""));
  EXPECT_TRUE(is_utf8_text("plain"));
  EXPECT_TRUE(is_utf8_text("\u1000\u103A \U0001F600"));
  for (const std::string& bad : std::vector<std::string>{std::string("\0", 1), "\xc0\x80", "\xed\xa0\x80",
                                                         "\xf4\x90\x80\x80", "\xe1\x80", "\x80"})
    EXPECT_FALSE(is_utf8_text(bad));
}

// The writer, on its own thread, against a folder that goes away and comes back.
class ClassFolderWriterTest : public ClassFolderTest {
 protected:
  static ClassFileWrite progress(const std::string& text) { return {"Naw Paw", "learner-1", "m", text}; }
  const std::string file_ = "Naw Paw learner-1 m" + kSuffix;
  std::int64_t clock_ = 1000;
};

TEST_F(ClassFolderWriterTest, WritesWhatItIsHandedAndSaysWhen) {
  ClassFolderWriter writer(std::chrono::milliseconds(20), [this] { return clock_; });
  EXPECT_FALSE(writer.write(progress("x")));  // no folder yet
  writer.set_folder(folder_);
  EXPECT_FALSE(writer.write({"Naw", "../x", "m", "x"}));
  ASSERT_TRUE(writer.write(progress("one")));
  ASSERT_TRUE(writer.wait_idle(std::chrono::seconds(5)));
  EXPECT_EQ(read(folder_ / file_), "one");
  const ClassFolderState state = writer.state();
  EXPECT_EQ(state.written_at, 1000);
  EXPECT_EQ(state.unreachable_since, std::nullopt);
  EXPECT_EQ(state.folder, folder_);
}

TEST_F(ClassFolderWriterTest, KeepsTheNewestWhileTheFolderIsGoneAndWritesItWhenItIsBack) {
  ClassFolderWriter writer(std::chrono::milliseconds(20), [this] { return clock_; });
  writer.set_folder(folder_);
  fs::rename(folder_, room_ / "away");
  ASSERT_TRUE(writer.write(progress("first")));
  const auto failing = [&] { return writer.state().unreachable_since.has_value(); };
  for (int i = 0; i < 500 && !failing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(failing());
  EXPECT_EQ(writer.state().unreachable_since, 1000);
  EXPECT_NE(writer.state().problem.find("cannot be opened"), std::string::npos) << writer.state().problem;
  clock_ = 2000;
  ASSERT_TRUE(writer.write(progress("second")));
  EXPECT_FALSE(writer.wait_idle(std::chrono::milliseconds(100)));
  EXPECT_EQ(writer.state().pending, 1U);
  EXPECT_EQ(writer.state().unreachable_since, 1000);  // since when, not since the last try
  EXPECT_FALSE(fs::exists(folder_));                  // never made again

  clock_ = 3000;
  fs::rename(room_ / "away", folder_);
  ASSERT_TRUE(writer.wait_idle(std::chrono::seconds(5)));
  EXPECT_EQ(read(folder_ / file_), "second");
  EXPECT_EQ(writer.state().unreachable_since, std::nullopt);
  EXPECT_EQ(writer.state().written_at, 3000);
  EXPECT_EQ(writer.state().problem, "");
}

TEST_F(ClassFolderWriterTest, WritesWhatIsLeftAsItCloses) {
  {
    ClassFolderWriter writer(std::chrono::seconds(60));
    writer.set_folder(folder_);
    ASSERT_TRUE(writer.write(progress("last")));
  }
  EXPECT_EQ(read(folder_ / file_), "last");
}

}  // namespace
}  // namespace velmora
