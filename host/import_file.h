#pragma once
// Reads the file the user chose in a File menu import, up to the cap of its kind. The host hands
// the bytes to the page as they are; whether they make a word list or a text is for the page to judge.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "result.h"

namespace velmora {

// The page refuses larger files with the same numbers (IMPORT_LIMITS.fileBytes in
// app/core/words/wordListImport.ts, TEXT_LIMITS.documentBytes in app/core/texts/textImport.ts; a
// unit test beside each compares them with these). A text may come as a document with pictures
// in it, so its cap is the larger; the page holds a plain text to its own, smaller one.
inline constexpr std::uintmax_t kMaxWordListBytes = 2097152;    // 2 MiB
inline constexpr std::uintmax_t kMaxTextImportBytes = 8388608;  // 8 MiB

enum class ImportKind { word_list, text };

constexpr std::uintmax_t import_cap(ImportKind kind) {
  return kind == ImportKind::text ? kMaxTextImportBytes : kMaxWordListBytes;
}

struct ImportFile {
  std::uintmax_t size = 0;          // what the file holds
  std::vector<std::uint8_t> bytes;  // its bytes; left empty when size is over the cap
};

// The file's size and, within the cap, its bytes; an error that names why it cannot be read.
Result<ImportFile> read_import_file(const std::filesystem::path& path, std::uintmax_t cap);
inline Result<ImportFile> read_import_file(const std::filesystem::path& path, ImportKind kind) {
  return read_import_file(path, import_cap(kind));
}

}  // namespace velmora
