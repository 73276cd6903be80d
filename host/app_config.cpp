#include "app_config.h"

#include "embedded.h"

namespace velmora {

std::string Version::text() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

Result<AppConfig> build_app_config() {
  auto table = AssetTable::open(embedded::asset_table());
  if (!table) return Error{"asset table: " + table.error()};
  const auto icon = embedded::window_icon();
  if (icon.size() != std::size_t{kIconSize} * kIconSize * 4) return Error{"window icon has the wrong size"};
  const auto logo = embedded::about_logo();
  if (logo.size() != std::size_t{kAboutLogoSize} * kAboutLogoSize * 4) return Error{"About logo has the wrong size"};

  AppConfig config{.assets = AssetStore(*table, "velmora://app")};
  config.windows.emplace_back();
  config.window_icon = icon;
  config.about_logo = logo;
  // The project version, from the build.
  config.version = {.major = VELMORA_VERSION_MAJOR, .minor = VELMORA_VERSION_MINOR, .patch = VELMORA_VERSION_PATCH};
#ifdef VELMORA_DEV_SERVER
  config.dev_server_url = "http://localhost:3000/";
#endif
#ifdef VELMORA_ALLOW_AUTOMATION
  config.automation_allowed = true;
#endif
  return config;
}

}  // namespace velmora
