#pragma once
// The class folder, as the host alone touches it: the name a learner's progress file is given,
// writing a file there whole or not at all, and listing and reading the progress files in it.
// The page hands over what to write and the learner it belongs to, never a path: every name
// made here is a plain file name inside the folder. Plain C++ over POSIX: no GTK.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace velmora {

inline constexpr std::string_view kProgressFileSuffix = ".velmora-progress.json";
// The page refuses larger files with the same number (PROGRESS_FILE_MAX_BYTES in
// app/core/progress/progressFile.ts; a unit test there compares them).
inline constexpr std::uintmax_t kMaxProgressFileBytes = 8388608;  // 8 MiB
// Ids as the page makes them (learners, computers): letters, digits, "-" and "_".
inline constexpr std::size_t kMaxIdBytes = 64;
// The part of a file name the learner's name may take, in bytes: the ids and the suffix after
// it keep the whole within the 255 bytes every file system allows.
inline constexpr std::size_t kMaxNameBytes = 80;

// Whether `text` is UTF-8 with no NUL in it: text the page can take as a string.
bool is_utf8_text(std::string_view text);

bool is_id(std::string_view id);

// The learner's name as a file name can hold it on any desktop a class folder is shared with:
// letters of every script, digits, spaces and a few marks; anything else (a "/", "\", ":",
// control and direction characters, bytes that are not UTF-8) becomes "_", no dot or space at
// either end, no name a desktop reserves for a device ("CON", "NUL", "COM1"), at most
// kMaxNameBytes bytes; "Learner" where nothing is left.
std::string safe_name(std::string_view name);

// "<safe name> <learner id> <computer id>.velmora-progress.json"; an error where an id is not one.
Result<std::string> progress_file_name(std::string_view learner_name, std::string_view learner_id,
                                       std::string_view machine_id);

// Whether a name read from the folder is one of a progress file: a plain name with the suffix,
// neither hidden nor a path.
bool is_progress_file_name(std::string_view name);

// Writes `bytes` as `folder`/`name` whole or not at all: a temporary file in the same folder,
// flushed to the disk, then renamed over the name, so that a reader on this computer or another
// sees the old file or the new one, never part of one. The folder must exist: one that is
// gone (a stick pulled out) is an error, never made again.
Result<Unit> write_atomically(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

// Removes the files the learner's progress from this computer was written as before (under an
// earlier name), all but `keep`.
void remove_earlier_names(const std::filesystem::path& folder, std::string_view keep, std::string_view learner_id,
                          std::string_view machine_id);

struct ListedFile {
  std::string name;
  std::uintmax_t size = 0;
};

// The progress files in the folder (plain files only, no links), by name.
Result<std::vector<ListedFile>> list_progress_files(const std::filesystem::path& folder);

struct ProgressFileBytes {
  enum class Problem { none, too_large, not_text };
  std::uintmax_t size = 0;
  std::string text;  // empty unless the problem is none
  Problem problem = Problem::none;
};

// One progress file of the folder by its plain name, within `cap` bytes: a name that is not a
// progress file's, a link or anything but a plain file is refused unread.
Result<ProgressFileBytes> read_progress_file(const std::filesystem::path& folder, std::string_view name,
                                             std::uintmax_t cap = kMaxProgressFileBytes);

}  // namespace velmora
