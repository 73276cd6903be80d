#include "settings.h"

#include <glib.h>

#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

constexpr const char* kViewGroup = "View";
constexpr const char* kZoomKey = "Zoom";
constexpr const char* kClassGroup = "Class";
constexpr const char* kFolderKey = "Folder";

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

KeyFile new_key_file() { return {g_key_file_new(), &g_key_file_free}; }

}  // namespace

std::filesystem::path Settings::file_in(const std::filesystem::path& config_dir, std::string_view identifier) {
  return config_dir / identifier / "settings.ini";
}

std::filesystem::path Settings::set_aside_file() const {
  auto aside = file_;
  aside += ".unreadable";
  return aside;
}

std::optional<double> Settings::zoom() const {
  const KeyFile file = new_key_file();
  if (!g_key_file_load_from_file(file.get(), file_.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
  GError* error = nullptr;
  const double level = g_key_file_get_double(file.get(), kViewGroup, kZoomKey, &error);
  if (error) {
    g_error_free(error);
    return std::nullopt;
  }
  return level;
}

// Changes one key and keeps the file's others and its comments. A missing file is started
// afresh; one that is there but not a key file (cut short, written over, edited into nonsense)
// is first moved aside to `aside`, not lost.
template <typename Change>
bool change_file(const std::filesystem::path& path, const std::filesystem::path& aside, Change change) {
  const KeyFile file = new_key_file();
  GError* error = nullptr;
  if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error)) {
    const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    g_error_free(error);
    std::error_code ec;
    if (!missing) std::filesystem::rename(path, aside, ec);
  }
  change(file.get());
  if (g_mkdir_with_parents(path.parent_path().c_str(), 0700) != 0) return false;
  return g_key_file_save_to_file(file.get(), path.c_str(), nullptr) != FALSE;
}

bool Settings::set_zoom(double level) {
  return change_file(file_, set_aside_file(),
                     [&](GKeyFile* file) { g_key_file_set_double(file, kViewGroup, kZoomKey, level); });
}

std::optional<std::filesystem::path> Settings::class_folder() const {
  const KeyFile file = new_key_file();
  if (!g_key_file_load_from_file(file.get(), file_.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
  char* value = g_key_file_get_string(file.get(), kClassGroup, kFolderKey, nullptr);
  if (value == nullptr) return std::nullopt;
  std::filesystem::path folder(value);
  g_free(value);
  // Only a whole path names a folder: a relative one would depend on where the program started.
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

bool Settings::set_class_folder(const std::filesystem::path& folder) {
  // The key file holds UTF-8; a path that is not (rare on a desktop) is not kept.
  if (!folder.is_absolute() || !g_utf8_validate(folder.c_str(), -1, nullptr)) return false;
  return change_file(file_, set_aside_file(),
                     [&](GKeyFile* file) { g_key_file_set_string(file, kClassGroup, kFolderKey, folder.c_str()); });
}

}  // namespace velmora
