#pragma once
// The application configuration: one immutable record built at start and handed to the shell.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "asset_store.h"
#include "result.h"

namespace velmora {

struct Version {
  int major = 0, minor = 0, patch = 0;
  [[nodiscard]] std::string text() const;
};

struct WindowSettings {
  std::string page = "index.html";
  std::string title = "Velmora Typing Tutor";
  double width = 800.0;  // inner size, logical pixels
  double height = 600.0;
  bool resizable = true;
  bool closable = true;
  bool focus = true;
  bool decorations = true;
  bool developer_tools = false;
};

// Every member has an initialiser, so the configuration can be built naming only some.
struct AppConfig {
  std::string product_name = "Velmora East Pwo Karen Typing Tutor";
  Version version{};
  std::string identifier = "org.velmora.TypingTutor";
  // Scheme and fixed host of the page scheme. Never change them: stored data is keyed by origin.
  std::string scheme = "velmora";
  std::string host = "app";
  // Only development builds load pages from here; the packaged program never does.
  std::optional<std::string> dev_server_url{};
  std::vector<WindowSettings> windows{};
  std::span<const std::uint8_t> window_icon{};  // 32 x 32 RGBA
  std::span<const std::uint8_t> about_logo{};   // 128 x 128 RGBA, the About dialog's picture
  bool automation_allowed = false;              // test builds only
  AssetStore assets;

  [[nodiscard]] std::string origin() const { return scheme + "://" + host; }
};

inline constexpr int kIconSize = 32;
inline constexpr int kAboutLogoSize = 128;

// Builds the configuration over the asset table and icon linked into the executable.
Result<AppConfig> build_app_config();

}  // namespace velmora
