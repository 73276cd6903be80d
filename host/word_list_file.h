#pragma once
// Reads the word list file the user chose, up to a size cap. The host hands the bytes to the
// page as they are; whether they make a word list is for the page to judge.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "result.h"

namespace velmora {

// The page refuses larger files with the same number (IMPORT_LIMITS.fileBytes in
// app/core/wordListImport.ts; a unit test there compares the two).
inline constexpr std::uintmax_t kMaxWordListBytes = 2097152;  // 2 MiB

struct WordListFile {
  std::uintmax_t size = 0;          // what the file holds
  std::vector<std::uint8_t> bytes;  // its bytes; left empty when size is over the cap
};

// The file's size and, within the cap, its bytes; an error that names why it cannot be read.
Result<WordListFile> read_word_list_file(const std::filesystem::path& path, std::uintmax_t cap = kMaxWordListBytes);

}  // namespace velmora
