#pragma once
// The program's own settings, in a key file beside the web view's data, so that a setting of the
// window (the zoom) outlives a run. Plain C++ over GLib's key file: no GTK.

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora {

class Settings {
 public:
  explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}

  // <config dir>/<program identifier>/settings.ini
  static std::filesystem::path file_in(const std::filesystem::path& config_dir, std::string_view identifier);

  // The zoom as stored, or nothing where the file, the key or a number is missing.
  [[nodiscard]] std::optional<double> zoom() const;
  // Keeps the zoom with the file's other keys and comments; false where the file cannot be written.
  // A file that cannot be read as a key file is moved to set_aside_file() first.
  bool set_zoom(double level);
  // settings.ini.unreadable beside the file: the last unreadable file, kept as it was.
  [[nodiscard]] std::filesystem::path set_aside_file() const;

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace velmora
