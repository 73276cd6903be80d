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

bool Settings::set_zoom(double level) {
  const KeyFile file = new_key_file();
  // A missing file is started afresh; one that is there but not a key file (cut short, written
  // over, edited into nonsense) is first moved aside to settings.ini.unreadable, not lost.
  GError* error = nullptr;
  if (!g_key_file_load_from_file(file.get(), file_.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error)) {
    const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    g_error_free(error);
    std::error_code ec;
    if (!missing) std::filesystem::rename(file_, set_aside_file(), ec);
  }
  g_key_file_set_double(file.get(), kViewGroup, kZoomKey, level);
  if (g_mkdir_with_parents(file_.parent_path().c_str(), 0700) != 0) return false;
  return g_key_file_save_to_file(file.get(), file_.c_str(), nullptr) != FALSE;
}

}  // namespace velmora
